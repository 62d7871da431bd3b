/*
 * Reads the input, passed through Sealed, as an object graph of the registered sample types; a
 * FormatError is accepted.
 */
#include "base/ObjectGraph.h"
#include "base/Services.h"
#include "support/base/SampleGraph.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Base::Services services;
    Testing::SampleGraph::Register();
    try {
        Base::ObjectGraph::Read(Testing::SampleGraph::Sealed({data, size}));
    } catch (const Base::FormatError&) {
    }
    return 0;
}
