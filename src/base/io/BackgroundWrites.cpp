#include "base/io/BackgroundWrites.h"

#include "base/Services.h"

#include <memory>

namespace Base {

BackgroundWrites& BackgroundWrites::Instance() {
    return Services::Get<BackgroundWrites>();
}

std::shared_future<void> BackgroundWrites::Post(std::function<void()> change) {
    auto made = std::make_shared<std::packaged_task<void()>>(std::move(change));
    std::shared_future<void> done = made->get_future().share();
    if (!thread.Post([made] { (*made)(); }))
        (*made)();
    return done;
}

void BackgroundWrites::AwaitAll() {
    if (BackgroundWrites* writes = Services::Find<BackgroundWrites>())
        writes->thread.WaitUntilIdle();
}

}  // namespace Base
