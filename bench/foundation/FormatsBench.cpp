/*
 * Times four readers on one generated catalogue: the JSON and property list readers of this code
 * base, each beside a library's, nlohmann's and libplist. Each benchmark first writes the
 * catalogue out as bytes, outside the timed loop, and then passes them to a shared loop with a
 * small function that reads them and returns whether that worked. The number of items is the
 * benchmark's argument, against which the growth of the time is fitted.
 */
#include "base/io/MemoryStream.h"
#include "foundation/json/JsonExtensions.h"
#include "foundation/plist/PropertyList.h"
#include "foundation/plist/PropertyListWriter.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <plist/plist.h>

namespace Zarel::Util {
namespace {

/// A catalogue like those of a game's configuration.
Base::Dictionary Catalogue(std::int64_t items) {
    Base::Dictionary catalogue;
    for (std::int64_t item = 0; item < items; ++item) {
        const std::string name = "item" + std::to_string(item);
        // The quotes in the title make a JSON reader unescape, and "décor" brings in text beyond
        // ASCII. Item 12, for instance, is on sale, since 12 % 3 is 0, and has 2 as its last tag.
        catalogue[name] = Base::Dictionary{{"id", item * 7919},
                                           {"title", "The \"deluxe\" edition of " + name},
                                           {"price", 0.99 + static_cast<double>(item)},
                                           {"onSale", item % 3 == 0},
                                           {"tags", Base::List{"cards", "décor", item % 10}}};
    }
    return catalogue;
}

Base::Bytes CatalogueAsJson(std::int64_t items) {
    return Base::ToBytes(JsonExtensions::ToJson(Catalogue(items)));
}

Base::Bytes CatalogueAsPropertyList(std::int64_t items) {
    Base::MemoryStream stream;
    PropertyListWriter::WriteObjectToStream(Catalogue(items), stream);
    return stream.TakeData();
}

/// Times building the tree and freeing it. `read` says whether it succeeded.
void Measure(benchmark::State& state, const Base::Bytes& document, bool (*read)(Base::ByteView)) {
    for (auto _ : state) {
        if (!read(document))
            state.SkipWithError("The document could not be read.");
    }
    state.SetBytesProcessed(state.iterations() * std::ssize(document));
    state.SetComplexityN(state.range(0));
}

void ParseJson(benchmark::State& state) {
    Measure(state, CatalogueAsJson(state.range(0)),
            [](Base::ByteView text) { return JSONObject::Parse(Base::AsText(text)).has_value(); });
}

void ParseJsonWithNlohmann(benchmark::State& state) {
    Measure(state, CatalogueAsJson(state.range(0)),
            [](Base::ByteView text) { return nlohmann::json::parse(Base::AsText(text)).is_object(); });
}

void ReadPropertyList(benchmark::State& state) {
    Measure(state, CatalogueAsPropertyList(state.range(0)),
            [](Base::ByteView data) { return !PropertyList(data).RootObject().IsNone(); });
}

void ReadPropertyListWithLibplist(benchmark::State& state) {
    Measure(state, CatalogueAsPropertyList(state.range(0)), [](Base::ByteView data) {
        // Starts null so that a failed read can be told by the pointer, which has to be looked at
        // before the tree is freed.
        plist_t root = nullptr;
        plist_from_bin(Base::AsText(data).data(), static_cast<std::uint32_t>(data.size()), &root);
        const bool read = root != nullptr;
        plist_free(root);
        return read;
    });
}

void BySize(benchmark::internal::Benchmark* run) {
    run->RangeMultiplier(10)->Range(100, 10'000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
}

BENCHMARK(ParseJson)->Apply(BySize);
BENCHMARK(ParseJsonWithNlohmann)->Apply(BySize);
// Reading that is slower than linear, such as through a table that keeps rehashing, shows only beyond 10,000 entries.
BENCHMARK(ReadPropertyList)->Apply(BySize)->Arg(100'000);
// Takes the same extra size as the reader above, so that both curves are fitted over the same four
// points.
BENCHMARK(ReadPropertyListWithLibplist)->Apply(BySize)->Arg(100'000);

}  // namespace
}  // namespace Zarel::Util
