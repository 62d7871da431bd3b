/*
 * Takes the place of the URL opener and keeps what it is asked to open, in order and with repeats,
 * without opening anything.
 */
#pragma once

#include "base/Services.h"
#include "platform/UrlOpener.h"

#include <vector>

namespace Testing {

class RecordingUrlOpener final : public Platform::UrlOpener {
public:
    static RecordingUrlOpener& Install() { return Base::Services::Emplace<Platform::UrlOpener, RecordingUrlOpener>(); }

    std::vector<std::string> Opened;

    void Open(const std::string& url) override { Opened.push_back(url); }
};

}  // namespace Testing
