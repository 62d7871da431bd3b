/*
 * Registers the input as Self.template beside a fixed Row.template, then requires and instantiates
 * it; a Base::FormatError is an accepted outcome.
 */
#include "base/Errors.h"
#include "base/Services.h"
#include "engine/core/Application.h"
#include "engine/resources/Resources.h"
#include "support/base/Paths.h"
#include "support/engine/Specimen.h"

// The input is a template's text. It can include itself as "Self".
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so one directory serves every input of the process, whereas the services are built
    // anew on each call.
    static const Testing::TemporaryDirectory empty;
    const Base::Services services;
    Motor::Application::Instance().SetDirectories({empty.Path(), empty.Path(), empty.Path(), empty.Path()});
    Base::TypeRegistry::Instance().Add<Motor::Transform, Testing::Specimen>();
    Motor::RegisterAsset<Motor::Template>();
    Motor::Resources::AddFile("Self.template", Base::AsText({data, size}));
    // A second template, with a parameter and nested children, that the input can refer to by
    // name.
    Motor::Resources::AddFile("Row.template", R"({"parameters": {"n": 1}, "Specimen": {"Count": "${n}"},
                                                  "children": {"A": {"children": {"B": {}}}}})");
    try {
        Motor::Instantiate(Motor::Resources::Require<Motor::Template>("Self")->Instantiate());
    } catch (const Base::FormatError&) {
    }
    return 0;
}
