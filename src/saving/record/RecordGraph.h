#pragma once

#include "base/Bytes.h"
#include "base/Variant.h"

#include <string>

/// The object graph inside a record: one object, its class's name and its members, each a byte array or none. It is
/// laid out as `Base::ObjectGraph` lays out any graph (docs/formats.md), so either reads the other's; but reading here
/// builds nothing, and takes no other kind of value, so a record cannot choose what is made.
namespace Zarel::Saving::RecordGraph {

struct Root {
    std::string ClassName;
    Base::Dictionary Members;
};

Base::Bytes Write(const Root& root);

/// Raises `FormatError` for bytes of any other shape.
Root Read(Base::ByteView bytes);

}  // namespace Zarel::Saving::RecordGraph
