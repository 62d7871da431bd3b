#pragma once

#include "base/Bytes.h"
#include "base/Variant.h"

#include <string>

/// The object graph inside a record: one object, its class's name and its members, each a byte array or none, laid
/// out as `Base::ObjectGraph` lays out any graph (docs/formats.md). Unlike that reader, this one builds nothing and
/// takes no other kind of value, so a record cannot choose what is made.
namespace Zarel::Saving::RecordGraph {

struct Root {
    std::string ClassName;
    Base::Dictionary Members;
};

Base::Bytes Write(const Root& root);

/// Raises `FormatError` for bytes of any other shape.
Root Read(Base::ByteView bytes);

}  // namespace Zarel::Saving::RecordGraph
