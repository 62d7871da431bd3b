/*
 * Checks the text helpers: splitting and trimming, ASCII case, escapes, conversion between UTF-8,
 * UTF-16 and UTF-32, Unicode classes and sorting, regular expressions and addresses. Lengths and
 * positions are counted in different units, depending on the function: FirstCharacters counts
 * whole characters, while Utf16Length and the matches of Regex count UTF-16 units.
 */
#include "base/text/Text.h"

#include "base/Errors.h"
#include "base/text/Regex.h"
#include "base/text/Unicode.h"
#include "base/text/Url.h"
#include "base/text/Utf.h"

#include <gmock/gmock.h>

namespace Base {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Text, SplitsJoinsAndTrimsAtTheEdgesToo) {
    // Four separators make five pieces, so empty ones at the edges count, and an empty text is one
    // empty piece.
    EXPECT_THAT(Split(",a,,b,", ','), ElementsAre("", "a", "", "b", ""));
    EXPECT_THAT(Split("", ','), ElementsAre(""));
    EXPECT_THAT(Split("::a::::b", "::", EmptyPieces::Drop), ElementsAre("a", "b"));
    // The search goes on behind each replacement: the first "aa" becomes "a", and the "a" after it
    // is not paired with that result.
    EXPECT_EQ(Replace("aaaXa", "aa", "a"), "aaXa");
    EXPECT_THROW(Replace("a", "", "b"), ArgumentError);
    EXPECT_EQ(Trim("\t a b\r\n"), "a b");
    EXPECT_EQ(Trim("  "), "");
}

TEST(Text, IgnoresTheCaseOfAsciiLettersOnly) {
    EXPECT_TRUE(EqualsIgnoreCase("Content-Type", "content-TYPE"));
    // These two differ only in the bit that tells "A" from "a", so flipping that bit without
    // checking for a letter would make them equal.
    EXPECT_FALSE(EqualsIgnoreCase("[", "{"));
    EXPECT_FALSE(StartsWithIgnoreCase("ab", "ABC"));
    EXPECT_EQ(ToUpperAscii("azé"), "AZé");
}

TEST(Text, ReadsAndWritesHexAndPercentEscapes) {
    EXPECT_EQ(ToHex(TryParseHex("00aBff").value(), LetterCase::Upper), "00ABFF");
    for (const char* bad : {"abc", "0g", "-1"})
        EXPECT_FALSE(TryParseHex(bad)) << bad;
    // The second argument names characters to leave as they are, here the slash. The colon is not
    // named and is escaped.
    EXPECT_EQ(UrlEscape("a é:/~", "/"), "a%20%C3%A9%3A/~");
    // A plus sign stays a plus, and what is not a whole escape is kept as it stands. "%2541"
    // becomes "%41" and is not decoded a second time.
    EXPECT_EQ(UrlUnescape("%c3%A9+%zz%2541%4"), "é+%zz%41%4");
}

TEST(Utf, ConvertsCharactersOfEveryLength) {
    EXPECT_EQ(ToUtf16("aé♥🂡"), u"aé♥🂡");
    EXPECT_EQ(ToUtf32("aé♥🂡"), U"aé♥🂡");
    EXPECT_EQ(ToUtf8(u"aé♥🂡"), "aé♥🂡");
    // The last character lies beyond U+FFFF and takes a pair of units, so 1 + 1 + 1 + 2 = 5.
    EXPECT_EQ(Utf16Length("aé♥🂡"), 5u);
    // Counts characters, not bytes, so no character is cut in two.
    EXPECT_EQ(FirstCharacters("aé♥🂡", 3), "aé♥");
    EXPECT_EQ(FirstCharacters("aé", 0), "");
    EXPECT_EQ(FirstCharacters("aé", 5), "aé");
}

TEST(Utf, ReplacesWhatIsMalformed) {
    // In order: a continuation byte alone, a slash in more bytes than it needs, a surrogate, a
    // value above U+10FFFF, and a character cut short.
    for (const char* bad : {"\x80", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x99"})
        EXPECT_FALSE(IsValidUtf8(bad));
    EXPECT_TRUE(IsValidUtf8("\uFFFD"));
    EXPECT_EQ(RepairUtf8("x\xE2\x99y"), "x\uFFFDy");
    EXPECT_EQ(ToUtf8(std::u16string{0xD800, u'a', 0xDC00}), "\uFFFDa\uFFFD");
}

TEST(Unicode, KnowsLettersBeyondAscii) {
    EXPECT_EQ(ToLower("ÉIΩİ"), "éiωi");
    EXPECT_TRUE(IsLetter(U'ж') && IsDigit(U'٣') && IsWhiteSpace(U'\u00A0'));
    EXPECT_FALSE(IsLetterOrDigit(U'_'));

    std::vector<std::string> words = {"f", "B", "é", "A", "", "a"};
    std::ranges::sort(words, [](const auto& a, const auto& b) { return Collate(a, b) < 0; });
    EXPECT_THAT(words, ElementsAre("", "a", "A", "B", "é", "f"));
    EXPECT_EQ(Collate({}, ""), 0);
}

TEST(Regex, FindsMatchesInUtf16Units) {
    // Up to three numbers match at once: "1.22.3" starts at 1 and is 6 units long. The point at 7
    // can't begin a match, so the next is "4" at 8.
    EXPECT_THAT(Regex(R"((\d+\.){0,2}\d+)").Matches(u"v1.22.3.4"), ElementsAre(Regex::Match{1, 6}, Regex::Match{8, 1}));
    EXPECT_THAT(Regex("x").Matches(u""), IsEmpty());
    EXPECT_THAT(Regex(R"(\p{InHiragana}|\p{P}+)").Matches(u"🂡あ!?"),
                ElementsAre(Regex::Match{2, 1}, Regex::Match{3, 2}));
    EXPECT_THROW(Regex("("), ArgumentError);
}

TEST(Regex, CopesWithOneVeryLongWord) {
    // A matcher that calls itself for each repetition of the group would run out of stack on a
    // million letters.
    const std::u16string word(1'000'000, u'a');
    EXPECT_THAT(Regex("([^ ])+").Matches(word), ElementsAre(Regex::Match{0, word.size()}));
}

TEST(Url, TakesAnAddressApart) {
    const Url url = Url::TryParse("HTTPS://me:pw@Example.org:8443/a/b.zip?x=/1#top?").value();
    EXPECT_EQ(std::tuple(url.Scheme, url.Host, url.Port, url.Path, url.Query, url.Fragment),
              std::tuple("https", "example.org", 8443, "/a/b.zip", "x=/1", "top?"));
    EXPECT_EQ(url.FileName(), "b.zip");
    // The colons inside the brackets belong to the host, and only the one after them starts the
    // port.
    EXPECT_EQ(Url::TryParse("http://[::1]:80").value().Host, "[::1]");
    EXPECT_EQ(Url::TryParse("mailto:a@b").value().Path, "a@b");
    // Everything up to the last "@" is the user's, as browsers read it, so both agree on the host.
    EXPECT_EQ(Url::TryParse("http://a@b@c.org/").value().Host, "c.org");
}

TEST(Url, AllowsDownloadsOnlyFromAnHttpHost) {
    EXPECT_TRUE(IsHttpUrl("http://127.0.0.1:8080?q"));
    // Among these are hosts that are empty, even behind a user name, and a port above 65535 or
    // with a sign.
    for (const char* refused :
         {"", "example.org/a", "file:///etc/passwd", "https:///path", "https://me@/path", "http:a", "http://a:99999/",
          "http://a:+80/", "http://a\\@b/", "http://a/\r\nX: y", "http://[::1/", " http://a"})
        EXPECT_FALSE(IsHttpUrl(refused)) << refused;
}

}  // namespace
}  // namespace Base
