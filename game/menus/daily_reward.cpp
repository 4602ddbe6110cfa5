/*
 * Keeps a seven-day claim cycle in prefs and pays one day at a time. OnEnable restores the day,
 * draws the boxes and goes through FetchTime to CheckRewardEligibilty, which stores the amount and
 * enables the button when the day is due. CollectReward pays that amount, then saves the next day
 * and the time of the claim for a later opening to read. Days are counted from 0 to 6 throughout.
 */
#include "game/menus/daily_reward.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>

#include "game/common/coin_balance.h"
#include "game/common/pref_keys.h"
#include "game/menus/main_menu_mine.h"
#include "game/menus/menu_calls.h"
#include "game/menus/panel_objects.h"
#include "game/util/utility_manager.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/packages/shine_effect.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_transaction.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace sj {

static const bool registered = RegisterComponent<DailyReward>("DailyReward", [](auto& t) {
    t.Field("EachDayReward", &DailyReward::EachDayReward);
    t.Field("RewardBoxes", &DailyReward::RewardBoxes);
    // This reference and glowObj are used below without a null check, hence Required. Boxes and
    // their children are tested wherever they are used.
    t.Field("CollectableBtn", &DailyReward::CollectableBtn).Required();
    t.Field("glowObj", &DailyReward::glowObj).Required();
    t.Field("Controller", &DailyReward::Controller);
    t.Field("currentDay", &DailyReward::currentDay);
    t.Field("reward", &DailyReward::reward);
    t.Op("AssignEverything", &DailyReward::AssignEverything);
    t.Op("FetchTime", &DailyReward::FetchTime);
    t.Op("CheckRewardEligibilty", &DailyReward::CheckRewardEligibilty);
    t.Op("CollectReward", &DailyReward::CollectReward);
    t.Op("OnPress_Close", &DailyReward::OnPress_Close);
    t.Op("PlaySound", &DailyReward::PlaySound);
});

namespace {

// The header gives EachDayReward its 7 entries by a literal of its own, so a longer cycle needs a
// change there too.
constexpr int kDays = 7;
constexpr int kAmountChild = 2;
constexpr int kClaimedChild = 3;
constexpr float kShineSeconds = 2.7f;

// The packed form: UTC ticks in bits 0-61, bit 62 clear, bit 63 set (a local date and time).
constexpr std::uint64_t kLocalMark = std::uint64_t{1} << 63;
// 2^62 is about 4.6e18 and the last valid tick about 3.2e18. The gap between them is where wrapped
// negative values are recognised.
constexpr std::int64_t kTicksCeiling = std::int64_t{1} << 62;
constexpr std::int64_t kTicksMask = kTicksCeiling - 1;
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // the last tick of 31 December 9999

// The lines name the amounts the game has always paid; the coins paid are the template's.
constexpr const char* kRewardLines[kDays] = {
    "You have been rewarded 10 coins", "You have been rewarded 20 coins", "You have been rewarded 30 coins",
    "You have been rewarded 40 coins", "You have been rewarded 50 coins", "You have been rewarded 60 coins",
    "You have been rewarded 70 coins"};

}  // namespace

std::int64_t DailyReward::PackDate(const DateTime& local) {
    std::int64_t utc = local.Utc();
    // Early on the first day of year 1, a zone ahead of UTC gives a negative UTC value. Wrapping
    // keeps it within 62 bits: -1 becomes 2^62 - 1, above kMaxTicks, and UnpackDate turns it back.
    if (utc < 0) utc += kTicksCeiling;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc & kTicksMask) | kLocalMark);
}

std::optional<DateTime> DailyReward::UnpackDate(std::int64_t packed) {
    const auto bits = static_cast<std::uint64_t>(packed);
    // A plain positive number, such as bare ticks, has bit 63 clear and is refused here.
    if ((bits >> 62) != 0b10) return std::nullopt;  // not the form of a local date
    std::int64_t utc = static_cast<std::int64_t>(bits) & kTicksMask;
    if (utc > kMaxTicks) utc -= kTicksCeiling;  // a moment before year 1 in UTC, stored wrapped
    const std::int64_t offset = Clock::OffsetAt(utc);
    const std::int64_t local = utc + offset;
    // The offset can push a valid UTC moment out of range at either end: the last tick of 9999
    // plus an hour lies past kMaxTicks.
    if (local < 0 || local > kMaxTicks) return std::nullopt;
    return DateTime{local, offset};
}

GameObject* DailyReward::Box(int day) const {
    // Negative days are refused before the cast, which would turn them into huge indices.
    if (day < 0 || day >= static_cast<int>(RewardBoxes.size())) return nullptr;
    return RewardBoxes[static_cast<std::size_t>(day)].get();
}

int DailyReward::DayReward(int day) const {
    if (day < 0 || day >= static_cast<int>(EachDayReward.size())) {
        // A day without an amount pays 0 instead of reading past the list. The message counts days
        // from 1.
        Log::Error("DailyReward has no amount for day " + std::to_string(day + 1));
        return 0;
    }
    return EachDayReward[static_cast<std::size_t>(day)];
}

void DailyReward::OnEnable() {
    // An edited store may name a day outside the cycle: the nearest day of it is taken.
    const int saved = Prefs::GetInt(keys::CurrentDay, 0);
    // A saved 9 becomes 6 and a saved -2 becomes 0. The stored value stays as it was until the
    // next claim overwrites it.
    currentDay = std::clamp(saved, 0, kDays - 1);
    if (currentDay != saved)
        Log::Warning("Saved CurrentDay " + std::to_string(saved) + " is outside 0.." + std::to_string(kDays - 1) +
                     ": taken as " + std::to_string(currentDay));
    AssignEverything();
    FetchTime();
}

// Pairs amounts with boxes by index and passes over a missing box, child or text. Claimed marks
// are only switched on, never off, which relies on each opening being a fresh copy.
void DailyReward::AssignEverything() {
    for (int i = 0; i < static_cast<int>(EachDayReward.size()); ++i)
        if (GameObject* box = Box(i))
            if (GameObject* label = menu::ChildAt(*box, kAmountChild))
                if (Text* text = label->GetComponentInChildren<Text>(true))
                    text->text = std::to_string(EachDayReward[static_cast<std::size_t>(i)]) + " Coins";
    for (int i = 0; i < currentDay; ++i)
        if (GameObject* box = Box(i))
            if (GameObject* mark = menu::ChildAt(*box, kClaimedChild)) mark->SetActive(true);
    if (GameObject* box = Box(currentDay)) menu::CentreUnder(*glowObj, *box);
}

void DailyReward::FetchTime() {
    currentTime = Clock::Now();
    const std::string saved = Prefs::GetString(keys::SysString, "");
    std::int64_t packed = 0;
    const auto [end, error] = std::from_chars(saved.data(), saved.data() + saved.size(), packed);
    std::optional<DateTime> last;
    // The whole text must be a number: "123abc" parses as 123 but ends early, so it is refused.
    if (error == std::errc{} && end == saved.data() + saved.size()) last = UnpackDate(packed);
    if (last)
        lastRewardTime = *last;
    else
        Log::Warning("DailyReward: sysString \"" + saved.substr(0, 40) +
                     "\" is not a saved date; the last claim counts as the earliest date");
    // Without a readable date lastRewardTime keeps its default, so the difference spans many years
    // and the wait counts as over.
    timeDifference = currentTime.ticks - lastRewardTime.ticks;
    CheckRewardEligibilty();
}

void DailyReward::CheckRewardEligibilty() {
    Log::Info("RewardDay: " + std::to_string(currentDay));
    // The box shines whether or not its day is due; the button alone shows that it can be claimed.
    if (GameObject* box = Box(currentDay)) {
        ShineEffect* shine = box->GetComponent<ShineEffect>();
        if (!shine) shine = &box->AddComponent<ShineEffect>();
        shine->loop = true;
        shine->duration = kShineSeconds;
        shine->Play();
    }
    // Nothing has been claimed yet, so there is no earlier claim to wait for and the time test
    // below is skipped. CollectReward sets the flag to 1.
    if (currentDay == 0 && Prefs::GetInt(keys::FirstTimeClaim, 0) == 0) {
        Log::Info("Saving this date to prefs: " + Clock::Now().Text());
        reward = DayReward(0);
        Log::Info("First Time Reward: You have been rewarded 10 coins");
        CollectableBtn->SetInteractable(true);
        return;
    }
    // Whole days, truncated toward zero: a clock set back gives a negative count.
    if (currentDay > kDays - 1 || currentDay < 0 || timeDifference / kTicksPerDay < 1) return;
    // 23 hours 59 minutes count as 0 whole days and have returned above; 24 hours count as 1.
    // After five days away it is still only the current day that is paid, and none is skipped.
    Log::Info(kRewardLines[currentDay]);
    reward = DayReward(currentDay);
    CollectableBtn->SetInteractable(true);
}

void DailyReward::CollectReward() {
    // The coins and the day moved on reach the disk together: a claim is paid once.
    const PrefsTransaction claim;
    // Turned off before paying, so a second press on this panel cannot claim again.
    CollectableBtn->SetInteractable(false);
    AddToBalance(keys::Cash, reward);
    Log::Info("Gold Collected");
    if (MainMenu_mine* menu = MainMenu_mine::instance.get().get()) menu->Instantiate_CoinsEffect();
    glowObj->SetActive(false);
    // Fetched before currentDay moves on, because the mark and the shine belong to the day just
    // claimed.
    GameObject* box = Box(currentDay);
    if (GameObject* mark = box ? menu::ChildAt(*box, kClaimedChild) : nullptr) {
        Animator* animator = mark->GetComponent<Animator>();
        if (!animator) animator = &mark->AddComponent<Animator>();
        // Assigned while the mark is still to be activated, so the animator already has its
        // controller when it appears.
        animator->controller = Controller;
        mark->SetActive(true);
    }
    if (ShineEffect* shine = box ? box->GetComponent<ShineEffect>() : nullptr) shine->Stop();
    // Day 5 leads to 6, and 6, the last, back to 0.
    currentDay = currentDay > kDays - 2 ? 0 : currentDay + 1;
    // Read anew instead of using currentTime from the opening, so the next wait runs from the
    // claim even if the panel stood open for an hour.
    const DateTime now = Clock::Now();
    Prefs::SetString(keys::SysString, std::to_string(PackDate(now)));
    Log::Info("Saving this date to prefs: " + now.Text());
    Prefs::SetInt(keys::CurrentDay, currentDay);
    // Day 1 of every later cycle waits its 24 hours like the other days.
    Prefs::SetInt(keys::FirstTimeClaim, 1);
    menu::PlaySfx(&UtilityManager::Claimsfx);
}

void DailyReward::OnPress_Close() {
    menu::ShowInterstitial();
    Destroy(gameObject());
    menu::PlaySfx(&UtilityManager::backsfx);
}

void DailyReward::PlaySound(Ref<AudioClip> clip) { menu::PlayClip(clip); }

}  // namespace sj
