/*
 * Both helpers work in a temporary directory of their own and pass bytes through files there. The
 * Python one writes its script, with a prelude that sets up `data` and `put`, and leaves the
 * running to the shell one.
 */
#include "support/foundation/Tools.h"

#include "base/Errors.h"
#include "base/io/Files.h"
#include "support/base/Paths.h"

#include <fmt/core.h>

#include <cstdlib>

namespace Testing {

Base::Bytes RunTool(std::string_view command, Base::ByteView input) {
    const TemporaryDirectory directory;
    Base::FileStream(directory / "input", Base::FileMode::Create).Write(input);
    // The parentheses make the redirections cover the whole command: "a | b" reads the input in a
    // and writes the output from b.
    const std::string line = fmt::format("cd '{}' && ({}) < input > output", directory.Path().string(), command);
    if (std::system(line.c_str()) != 0)
        throw Base::IOError(fmt::format("This command failed: {}", command));
    return Base::ReadFile(directory / "output");
}

Base::Bytes RunPython(std::string_view script, Base::ByteView input) {
    constexpr std::string_view Prelude = "import sys\ndata, put = sys.stdin.buffer.read(), sys.stdout.buffer.write\n";
    const TemporaryDirectory directory;
    const auto path = directory / "script.py";
    Base::FileStream(path, Base::FileMode::Create).Write(Base::AsBytes(std::string(Prelude).append(script)));
    return RunTool(fmt::format("python3 -I '{}'", path.string()), input);
}

}  // namespace Testing
