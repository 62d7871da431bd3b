#include "base/Errors.h"
#include "base/Services.h"
#include "base/crypto/Digest.h"
#include "base/io/BinaryWriter.h"
#include "base/io/Files.h"
#include "base/io/Gzip.h"
#include "base/io/MemoryStream.h"
#include "engine/core/Log.h"
#include "foundation/codecs/Ascii85.h"
#include "foundation/codecs/Base116.h"
#include "platform/Settings.h"
#include "saving/record/SaveRecordFormat.h"
#include "saving/serializer/Saved.h"
#include "support/base/Paths.h"

#include <filesystem>

// The first byte chooses what the rest is. Bit 1 clear: the object graph of a record without its checksum, which is
// then sealed as a writer would seal it (checksum, gzip, digest), so that the reader gets past its checks; bit 0
// picks the text's encoding. Bit 1 set: the text of a record as it stands.

namespace Zarel::Saving {
namespace {

struct Progress {
    static void Describe(Base::TypeBuilder<Progress>& type) {
        Saved(type).Named("Test.Progress").Field("Score", &Progress::Score).Field("Name", &Progress::Name);
        type.Field("Seen", &Progress::Seen).Mark(Optional());
    }

    int Score = 0;
    std::string Name;
    std::optional<Base::OrderedMap<std::string, std::vector<Base::DateTime>>> Seen;
};

struct Ledger {
    static void Describe(Base::TypeBuilder<Ledger>& type) {
        Saved(type).Named("Test.Ledger").Field("Entries", &Ledger::Entries);
    }

    std::vector<std::string> Entries;
};

/// Named as the tests' main data is, so that their records serve as seeds.
class TestMainData final : public AbstractMainData {
public:
    explicit TestMainData(const Base::Dictionary& info)
        : AbstractMainData(Base::TypeOf<Progress>(), Base::TypeOf<Ledger>(), Contents::From(info)) {}
    std::shared_ptr<Saving::GameDataBase> GameDataBase() const override { return nullptr; }
    std::shared_ptr<MergedTransactionDataBase> TransactionDataBase() const override { return nullptr; }
};

const std::filesystem::path& SettingsFile() {
    // In a folder of its own: a shared name is another user's file once they have run the cases.
    static const Testing::TemporaryDirectory folder;
    static const std::filesystem::path file = [] {
        auto path = folder / "settings.json";
        Base::WriteFileAtomically(path, "{\"SaveRecordSecret1\": \"" + std::string(32, '1') +
                                            "\", \"SaveRecordSecret2\": \"" + std::string(32, '2') + "\"}");
        return path;
    }();
    return file;
}

std::string Sealed(const SaveRecordFormat& format, Base::ByteView graph, bool base116) {
    Base::MemoryStream stream;
    stream.Write(graph);
    Base::BinaryWriter(stream, Base::Endian::Big).WriteUInt32(Base::Crc32(graph));
    Base::Bytes body = Base::Gzip(stream.Data());
    const Base::Bytes hash = format.HashData(body, 0, body.size());
    body.insert(body.end(), hash.begin(), hash.end());
    return base116 ? "Mk01b" + Util::Base116::Encode(body) : "Mk01a" + Util::Ascii85::Encode(body);
}

}  // namespace
}  // namespace Zarel::Saving

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Zarel::Saving;
    if (size == 0)
        return 0;
    const Base::Services services;
    Motor::Log::SetEcho(Motor::Log::Echo::Nothing);
    Base::Services::Provide<Platform::Settings>(std::make_unique<Platform::Settings>(SettingsFile()));

    const SaveRecordFormat format;
    const Base::ByteView rest(data + 1, size - 1);
    const std::string text = data[0] & 2 ? std::string(Base::AsText(rest)) : Sealed(format, rest, data[0] & 1);
    std::shared_ptr<TestMainData> loaded;
    if (format.LoadRecord(text, loaded).Code != ErrorCode::NoError)
        return 0;
    try {
        loaded->DeserializeAll();
    } catch (const Base::Error&) {
        // A blob that does not read back; the save manager reports it.
    }
    return 0;
}
