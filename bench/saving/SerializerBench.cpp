/*
 * Times turning rows of nested objects into JSON and back through reflection, and handling the
 * same data as a plain tree. Each type lists its saved fields in a static function, and one
 * builder fills a book with as many rows as the benchmark's argument asks for. Input is prepared
 * before the timed loop. Serializing pairs with printing and deserializing with parsing, so the
 * gap within a pair shows what is spent beyond the text itself.
 */
#include "foundation/json/JSONObject.h"
#include "foundation/json/JsonExtensions.h"
#include "saving/serializer/ReflectionDeserializer.h"
#include "saving/serializer/ReflectionSerializer.h"
#include "saving/serializer/Saved.h"

#include <benchmark/benchmark.h>

namespace Zarel::Saving {
namespace {

// Shaped like a ledger: each row holds a bundle, which holds its entries.

struct Entry : ReflectionSerializable {
    static void Describe(Base::TypeBuilder<Entry>& type) {
        Saved(type).Field("Type", &Entry::Type).Field("Key", &Entry::Key).Field("Amount", &Entry::Amount);
    }

    // The builder keeps these defaults, so rows differ only in their identifiers and dates.
    int Type = 1;
    std::string Key = "Award.Currency.Premium";
    int Amount = 250;
};

struct Bundle : ReflectionSerializable {
    static void Describe(Base::TypeBuilder<Bundle>& type) { Saved(type).Field("Entries", &Bundle::Entries); }

    std::vector<std::shared_ptr<Entry>> Entries;
};

struct Row : ReflectionSerializable {
    static void Describe(Base::TypeBuilder<Row>& type) {
        // The string need not match the member's name: Contents goes under "contents".
        Saved(type).Field("Identifier", &Row::Identifier).Field("contents", &Row::Contents).Field("Date", &Row::Date);
    }

    std::string Identifier;
    // Held by value, unlike the rows and entries, which sit behind shared pointers, so both ways
    // of nesting are timed.
    Bundle Contents;
    Base::DateTime Date;
};

struct Book : ReflectionSerializable {
    static void Describe(Base::TypeBuilder<Book>& type) { Saved(type).Field("Rows", &Book::Rows); }

    std::vector<std::shared_ptr<Row>> Rows;
};

Book BookOf(std::int64_t rows) {
    // Runs again for each benchmark and size, so registering the same types repeatedly has to be
    // harmless.
    Base::TypeRegistry::Instance().Add<Book, Row, Bundle, Entry>();
    Book book;
    for (std::int64_t number = 0; number < rows; ++number) {
        Row& row = *book.Rows.emplace_back(std::make_shared<Row>());
        row.Identifier = "transaction-number-" + std::to_string(number);
        row.Contents.Entries = {std::make_shared<Entry>()};
        // The row number is 64 bits wide, which the product needs: in 32 bits it would overflow
        // from row 3, at 2,962,962,963.
        row.Date = Base::DateTime(2024, 3, 9) + Base::TimeSpan(number * 987'654'321);
    }
    return book;
}

void SerializeRows(benchmark::State& state) {
    const Book book = BookOf(state.range(0));
    for ([[maybe_unused]] const auto iteration : state)
        benchmark::DoNotOptimize(ReflectionSerializer::SerializeToJSON(book));
}

/// For comparison: printing the same data from a finished tree, with no reflection.
void PrintRows(benchmark::State& state) {
    const Base::DictionaryPtr tree = ReflectionSerializer::SerializeToDictionary(BookOf(state.range(0)));
    for ([[maybe_unused]] const auto iteration : state)
        benchmark::DoNotOptimize(Util::JsonExtensions::ToJson(*tree));
}

void DeserializeRows(benchmark::State& state) {
    // The text comes from the matching serializer, so the loop reads the very format that
    // SerializeRows writes.
    const std::string json = ReflectionSerializer::SerializeToJSON(BookOf(state.range(0)));
    for ([[maybe_unused]] const auto iteration : state)
        benchmark::DoNotOptimize(ReflectionDeserializer::DeserializeFromJSON<Book>(json));
}

/// For comparison: reading the same text into a tree of plain values, with no reflection.
void ParseRows(benchmark::State& state) {
    const std::string json = ReflectionSerializer::SerializeToJSON(BookOf(state.range(0)));
    for ([[maybe_unused]] const auto iteration : state)
        benchmark::DoNotOptimize(Util::JSONObject::Parse(json)->ToDictionary());
}

BENCHMARK(SerializeRows)->RangeMultiplier(10)->Range(100, 10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(PrintRows)->RangeMultiplier(10)->Range(100, 10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(DeserializeRows)->RangeMultiplier(10)->Range(100, 10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseRows)->RangeMultiplier(10)->Range(100, 10'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Zarel::Saving
