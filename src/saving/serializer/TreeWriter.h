#pragma once

#include "base/Variant.h"

#include <string>
#include <string_view>
#include <vector>

namespace Zarel::Saving {

/// Takes a tree of plain values piece by piece, in document order.
class TreeWriter {
public:
    enum class Container { Dictionary, List };

    virtual void Begin(Container container) = 0;
    virtual void End(Container container) = 0;

    /// Comes before each value or container in a dictionary.
    virtual void Key(std::string_view key) = 0;
    virtual void Value(const Base::Variant& value) = 0;

protected:
    ~TreeWriter() = default;
};

/// Builds the tree itself.
class VariantTreeWriter final : public TreeWriter {
public:
    void Begin(Container container) override;
    void End(Container) override { open.pop_back(); }
    void Key(std::string_view key) override { nextKey = key; }
    void Value(const Base::Variant& value) override;

    Base::Variant Root;

private:
    Base::List open;
    std::string nextKey;
};

/// Prints the tree as it comes. A long ledger's tree would take several times longer to allocate than to print.
class JsonTreeWriter final : public TreeWriter {
public:
    void Begin(Container container) override;
    void End(Container container) override { Json += container == Container::List ? ']' : '}'; }
    void Key(std::string_view key) override;
    void Value(const Base::Variant& value) override;

    std::string Json;

private:
    void Separate();
    void Quote(std::string_view text);
};

}  // namespace Zarel::Saving
