#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

namespace Base {

/// The table that holds all process-wide state, one instance for each type. `main` makes one; a test gets a clean
/// world, or a restart, by making another. The newest table alive is the current one. Usable from any thread.
///
/// A service may befriend this class and may define any of these:
///
///     static std::unique_ptr<T> CreateDefault();  // makes it, in place of the default constructor
///     void OnPublished();     // the set-up that may come back through `Get`
///     void ReleaseThreads();  // at the end, first: wake whoever waits for this service
///     void JoinThreads();     // second: wait for its own threads
///     void OnShutdown();      // third: the last moment at which all other services still exist
///
/// Each step of the end, like the destruction that follows, goes from the newest service to the oldest.
class Services {
public:
    Services();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    /// The instance of T, made on first use.
    template <class T>
    static T& Get() {
        if (T* found = Find<T>())
            return *found;
        const std::scoped_lock lock(Current().mutex);
        if (T* found = Find<T>())
            return *found;
        if constexpr (requires { T::CreateDefault(); })
            return Provide<T>(T::CreateDefault());
        else if constexpr (requires { new T(); })
            return Provide<T>(std::unique_ptr<T>(new T()));
        else
            RaiseNotProvided(typeid(T));
    }

    /// The instance of T if there is one already.
    template <class T>
    static T* Find() {
        return static_cast<T*>(Lookup(SlotOf<T>()));
    }

    /// Makes `service` the instance of T. One that it replaces stays alive until the end, for those who hold it.
    template <class T, class Actual = T>
    static Actual& Provide(std::unique_ptr<Actual> service) {
        Actual& provided = *service;
        Current().Add({SlotOf<T>(), static_cast<T*>(&provided), std::move(service), &RunStep<Actual>});
        if constexpr (requires { provided.OnPublished(); })
            provided.OnPublished();
        return provided;
    }

    /// `Provide` for an instance made on the spot: `Services::Emplace<Clock, ManualClock>(start)`.
    template <class T, class Actual = T, class... Args>
    static Actual& Emplace(Args&&... args) {
        return Provide<T, Actual>(std::unique_ptr<Actual>(new Actual(std::forward<Args>(args)...)));
    }

private:
    enum class EndStep { ReleaseThreads, JoinThreads, Shutdown };

    struct Entry {
        std::size_t Slot;
        void* Published;
        std::shared_ptr<void> Owned;
        void (*Run)(void* service, EndStep step);
    };

    template <class T>
    static std::size_t SlotOf() {
        static const std::size_t slot = NextSlot();
        return slot;
    }

    template <class T>
    static void RunStep(void* address, EndStep step) {
        [[maybe_unused]] T& service = *static_cast<T*>(address);
        if constexpr (requires { service.ReleaseThreads(); })
            if (step == EndStep::ReleaseThreads)
                service.ReleaseThreads();
        if constexpr (requires { service.JoinThreads(); })
            if (step == EndStep::JoinThreads)
                service.JoinThreads();
        // A service may have an event of this name, which can be called too but is not ours to raise.
        if constexpr (requires { requires std::is_member_function_pointer_v<decltype(&T::OnShutdown)>; })
            if (step == EndStep::Shutdown)
                service.OnShutdown();
        static_cast<void>(step);
    }

    static Services& Current();
    static void* Lookup(std::size_t slot);
    static std::size_t NextSlot();
    [[noreturn]] static void RaiseNotProvided(const std::type_info& type);

    void Add(Entry entry);
    void RunOnAll(EndStep step);
    bool DestroyNewest();

    static constexpr std::size_t MaxServices = 512;

    Services* previous;
    std::array<std::atomic<void*>, MaxServices> slots{};
    std::recursive_mutex mutex;  ///< Held while a service is made, which may need others.
    std::vector<Entry> entries;
};

}  // namespace Base
