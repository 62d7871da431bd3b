/*
 * Turns the command line into a LaunchOptions value. Parse walks the arguments once and lets
 * options that need a value take the argument after them; ParseSize and AddExtra check the two
 * values that have a form of their own. The first mistake raises ArgumentError, so the caller gets
 * either complete options or none.
 */
#include "platform/LaunchOptions.h"

#include "base/Errors.h"
#include "base/text/Numbers.h"
#include "base/text/Text.h"

#include <fmt/format.h>

namespace Platform {
namespace {

constexpr int SmallestSide = 200;
constexpr int LargestSide = 8192;

Motor::PixelSize ParseSize(std::string_view text) {
    // What is not a number counts as 0, which lies below SmallestSide, so the range check turns it
    // away too. 1280x720 passes, 1280x100 does not.
    const auto side = [](std::string_view digits) { return Base::TryParse<int>(digits).value_or(0); };
    const auto fits = [](int pixels) { return pixels >= SmallestSide && pixels <= LargestSide; };
    const auto sides = Base::Split(text, 'x');
    if (sides.size() != 2 || !fits(side(sides[0])) || !fits(side(sides[1])))
        throw Base::ArgumentError(
            fmt::format("--size takes WIDTHxHEIGHT, each from {} to {}, not '{}'", SmallestSide, LargestSide, text));
    return {side(sides[0]), side(sides[1])};
}

void AddExtra(Motor::LaunchIntent& intent, std::string_view text) {
    // Splits at the first equals sign: a=b=c gives the key a and the value b=c, and a= gives an
    // empty value. A key given twice keeps the later value.
    const std::size_t equals = text.find('=');
    if (equals == 0 || equals == text.npos)
        throw Base::ArgumentError("--extra takes KEY=VALUE");
    intent.Extras[std::string(text.substr(0, equals))] = text.substr(equals + 1);
}

}  // namespace

LaunchOptions LaunchOptions::Parse(std::span<const std::string_view> arguments) {
    LaunchOptions options;
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string_view argument = *next++;
        // Moves the loop's own iterator on, so the value is not read again as an option. It is
        // taken as it stands: --settings --verbose names a file called --verbose.
        const auto value = [&] {
            if (next == arguments.end())
                throw Base::ArgumentError(fmt::format("{} needs a value", argument));
            return *next++;
        };

        // A repeated --size overwrites the earlier one, while a second link is refused. Asking for
        // help does not end the loop, so a mistake after it still raises.
        if (argument == "--size")
            options.Size = ParseSize(value());
        else if (argument == "--fullscreen")
            options.Fullscreen = true;
        else if (argument == "--settings")
            options.SettingsFile = value();
        else if (argument == "--intent")
            options.Intent.Action = value();
        else if (argument == "--extra")
            AddExtra(options.Intent, value());
        else if (argument == "--verbose")
            options.Verbose = true;
        else if (argument == "--help" || argument == "-h")
            options.ShowHelp = true;
        else if (argument == "--version")
            options.ShowVersion = true;
        else if (argument.starts_with('-'))
            throw Base::ArgumentError(fmt::format("Unknown option '{}'; --help lists the options", argument));
        else if (options.Intent.Url)
            throw Base::ArgumentError("Only one link can be opened");
        else
            options.Intent.Url = argument;
    }
    return options;
}

std::string_view LaunchOptions::Usage() {
    return R"(Usage: quib-hearts [OPTION]... [LINK]

  --size WxH         the size of the window, such as 1280x720
  --fullscreen       fill the display
  --settings FILE    a JSON file that replaces some of the built-in settings
  --intent ACTION    start as if opened with this action
  --extra KEY=VALUE  a value that goes with the action; may be repeated
  --verbose          print the whole log, not only warnings and errors
  --version          print the version and exit
  --help             print this text and exit

Escape goes back a screen: from the table to the main menu, and from the main menu
to a question whether to quit.
)";
}

}  // namespace Platform
