#pragma once

#include "base/Variant.h"
#include "base/time/DateTime.h"

namespace Zarel::Util {

/// What the device shows at a given time while the app is not in front. Once it is read-only, as it is after being
/// scheduled, its setters raise `InvalidOperationError`.
class LocalNotification {
public:
    /// The plug-in's own code; 0 for no repetition.
    enum class CalendarUnit : std::int32_t {};

    LocalNotification() = default;
    /// From the plug-in's form.
    LocalNotification(const Base::Dictionary& dictionary, bool startReadonly);

    Base::DateTime FireDate() const { return fireDate; }
    void SetFireDate(Base::DateTime value) { Writable().fireDate = value; }

    const std::string& Title() const { return title; }
    void SetTitle(std::string value) { Writable().title = std::move(value); }

    const std::string& Body() const { return body; }
    void SetBody(std::string value) { Writable().body = std::move(value); }

    /// May be null.
    const Base::DictionaryPtr& UserInfo() const { return userInfo; }
    void SetUserInfo(Base::DictionaryPtr value) { Writable().userInfo = std::move(value); }

    CalendarUnit RepeatInterval() const { return repeatInterval; }

    bool ReadOnly() const { return readOnly; }
    void MakeReadOnly() { readOnly = true; }

    /// The plug-in's form, in which the time has whole seconds.
    Base::Dictionary ToDictionary() const;
    std::string ToJSON() const;

    std::string ToString() const;

private:
    LocalNotification& Writable();

    Base::DateTime fireDate;
    std::string title;
    std::string body;
    Base::DictionaryPtr userInfo;
    CalendarUnit repeatInterval{};
    bool readOnly = false;
};

}  // namespace Zarel::Util
