/*
 * Exercises the Util helpers that write to UI and timeline components: text, sprites, colours,
 * pointer listeners and timeline position. Each test creates its own objects in the scene fixture,
 * calls a helper and reads the result back from the component itself. Where a helper should
 * complain, a LogCapture opened beforehand collects the messages that the test then counts or
 * searches. Some tests also pass a null component, which has to be a harmless no-op.
 */
#include "engine/anim/TimelinePlayer.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "framework/core/Util.h"
#include "support/AssetFixture.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using engine::GameObject;

namespace {

class UtilUi : public testsupport::SceneFixture {
protected:
    engine::Text* NewText() { return GameObject::Create("txt")->AddComponent<engine::Text>(); }
};

TEST_F(UtilUi, SetTextFillsFormatsNumbersAndDates) {
    engine::Text* text = NewText();
    // The call is stored as a function because the argument types and counts of SetText differ
    // from case to case.
    struct Case {
        std::function<void()> set;
        const char* expected;
    };
    using namespace std::chrono;
    // Placeholders are matched by index, so they may repeat or come out of order. Doubled braces
    // give one literal brace: "{{0}} = {0}" with 0.1f becomes "{0} = 0.1". A lone float is written
    // in its shortest form, with an exponent for 1.5e-5f, and a date gets no zero padding.
    const Case cases[] = {
        {[&] { Util::SetText(text, "Open {0} floors", 3); }, "Open 3 floors"},
        {[&] { Util::SetText(text, "{1} of {0}, {1}!", "all", 2.5); }, "2.5 of all, 2.5!"},
        {[&] { Util::SetText(text, "{{0}} = {0}", 0.1f); }, "{0} = 0.1"},
        {[&] { Util::SetText(text, "no arguments"); }, "no arguments"},
        {[&] { Util::SetText(text, 1.5e-5f); }, "1.5E-05"},
        {[&] { Util::SetText(text, 1234.5f); }, "1234.5"},
        {[&] {
             Util::SetText(text, year_month_day{year{2026}, month{3}, day{7}});
         },
         "2026-3-7"},
    };
    for (const Case& c : cases) {
        c.set();
        EXPECT_EQ(text->text(), c.expected);
    }
    Util::SetText(nullptr, "{0}", 1);  // no widget: nothing happens
    Util::SetText(nullptr, 1.f);
}

TEST_F(UtilUi, ABrokenFormatIsShownAsWrittenAndLogged) {
    engine::Text* text = NewText();
    // Four ways to break a format when 7 is the sole argument: an index past the last argument, a
    // brace left open, a stray closing brace and an index that is not a number.
    for (const char* format : {"{1} left", "{0", "50}%", "{x}"}) {
        // Opened anew for each format, so the count of 1 below belongs to this format alone.
        engine::LogCapture log;
        Util::SetText(text, format, 7);
        EXPECT_EQ(text->text(), format);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << format;
    }
}

TEST_F(UtilUi, SetSpriteAssignsTheAtlasSpriteOrShowsThePlaceholderAndSaysSoOnce) {
    gs::test::TempAssetRoot root;
    const auto file = root.Path() / "Atlas/UI/coin.png";
    std::filesystem::create_directories(file.parent_path());
    // White, opaque pixels, four bytes each. The 6 by 4 size is what the native-size check below
    // expects.
    std::vector<uint8_t> rgba(6 * 4 * 4, 255);
    ASSERT_TRUE(stbi_write_png(file.c_str(), 6, 4, 4, rgba.data(), 6 * 4));

    GameObject* go = GameObject::Create("icon");
    // Deliberately unlike the 6 by 4 image, so a resize to the sprite's own size shows up.
    go->AddComponent<engine::RectTransform>()->SetSizeDelta({50, 50});
    auto* image = go->AddComponent<engine::UIImage>();
    Util::SetSprite(image, "coin", "UI");
    ASSERT_TRUE(image->sprite());
    EXPECT_EQ(image->sprite()->name(), "coin");
    EXPECT_EQ(go->GetComponent<engine::RectTransform>()->sizeDelta(), engine::Vector2(50, 50));
    // The last argument asks for the sprite's native size; without it, as in the call above, the
    // rectangle stays at 50 by 50.
    Util::SetSprite(image, "coin", "UI", true);
    EXPECT_EQ(go->GetComponent<engine::RectTransform>()->sizeDelta(), engine::Vector2(6, 4));

    engine::LogCapture log;
    // Three calls leave two log lines in all: the asset manager's error at index 0 and the Util
    // message at index 1. The repeated name and the null image add nothing.
    Util::SetSprite(image, "none", "UI", true);
    Util::SetSprite(image, "none", "UI");
    Util::SetSprite(nullptr, "none", "UI");
    EXPECT_EQ(log.Find("Sprite is null UI/none"), 1) << "after the asset manager's own error";
    EXPECT_EQ(log.Lines().size(), 2u) << "a name that is missing is reported once";
    ASSERT_TRUE(image->sprite());
    EXPECT_TRUE(image->sprite()->isPlaceholder());
    EXPECT_EQ(go->GetComponent<engine::RectTransform>()->sizeDelta(), engine::Vector2(6, 4))
        << "the placeholder has no native size";
}

TEST_F(UtilUi, SetAlphaAndSetRGBChangeOnlyTheirPartOfTheColour) {
    auto* image = GameObject::Create("img")->AddComponent<engine::UIImage>();
    engine::Text* text = NewText();
    // The element type is spelled out because image and text are pointers to different classes,
    // which a bare braced list could not unite.
    for (engine::Graphic* g : std::vector<engine::Graphic*>{image, text}) {
        g->SetColor({0.2f, 0.4f, 0.6f, 0.8f});
        Util::SetAlpha(g, 0.5f);
        EXPECT_EQ(g->color(), engine::Vector4(0.2f, 0.4f, 0.6f, 0.5f));
        // The alpha of 0.1 passed here is ignored; the 0.5 set by SetAlpha has to survive.
        Util::SetRGB(g, {1, 0, 0, 0.1f});
        EXPECT_EQ(g->color(), engine::Vector4(1, 0, 0, 0.5f));
    }
    Util::SetAlpha(nullptr, 1);
    Util::SetRGB(nullptr, {});
}

// The two handlers add 1 and 100, so a single total shows how often each of them ran.
struct Listener {
    int heard = 0;
    void OnDown(engine::PointerEventData&) { ++heard; }
    void OnOther(engine::PointerEventData&) { heard += 100; }
};

TEST_F(UtilUi, TriggerListenersAreRemovedByReceiverAndMethodForTheirTypeOnly) {
    auto* trigger = GameObject::Create("area")->AddComponent<engine::EventTrigger>();
    Listener a;
    using Type = engine::EventTriggerType;
    Util::AddListener(trigger, Type::PointerDown, {&a, &Listener::OnDown});
    Util::AddListener(trigger, Type::PointerDown, {&a, &Listener::OnDown});
    Util::AddListener(trigger, Type::PointerDown, {&a, &Listener::OnOther});
    Util::AddListener(trigger, Type::PointerUp, {&a, &Listener::OnDown});
    engine::PointerEventData e;
    trigger->OnPointerDown(e);
    // OnDown was added twice for this type and OnOther once: 1 + 1 + 100 = 102. The PointerUp
    // registration does not take part.
    EXPECT_EQ(a.heard, 102);

    a.heard = 0;
    // One removal takes out both OnDown registrations. Pointer down then adds 100 and pointer up
    // adds 1, giving 101; had one duplicate stayed, the total would be 102.
    Util::RemoveListener(trigger, Type::PointerDown, {&a, &Listener::OnDown});
    trigger->OnPointerDown(e);
    trigger->OnPointerUp(e);
    EXPECT_EQ(a.heard, 101) << "OnOther still hears down, OnDown still hears up";
    Util::RemoveListener(trigger, Type::Drag, {&a, &Listener::OnDown});  // nothing there
    Util::AddListener(nullptr, Type::PointerDown, {&a, &Listener::OnDown});
}

TEST_F(UtilUi, SeekPosFreezesTheTimelineAtAPositionOrItsEnd) {
    GameObject* go = GameObject::Create("Intro");
    GameObject* target = GameObject::Create("cam");
    auto* timeline = go->AddComponent<engine::TimelinePlayer>();
    timeline->SetDuration(2);
    timeline->AddTransformTrack(target->transform(), {{.time = 0, .localPosition = {0, 0, 0}},
                                                      {.time = 2, .localPosition = {10, 0, 0}}});
    // A position of -1 stands for the end, here second 2, where the track puts x at 10.
    Util::SeekPos(timeline, "Intro", -1);
    EXPECT_NEAR(target->transform()->localPosition().x, 10, 1e-4f);
    Util::SeekPos(timeline, "Intro", 0);
    EXPECT_NEAR(target->transform()->localPosition().x, 0, 1e-4f);
    // Thirty frames would carry x away from 0 if seeking had left the timeline running.
    RunFrames(30);
    EXPECT_FALSE(timeline->IsPlaying());
    EXPECT_NEAR(target->transform()->localPosition().x, 0, 1e-4f) << "frozen, not playing";

    engine::LogCapture log;
    // A clip name that does not match changes nothing: the target stays where the previous seek
    // put it, and the message names both the object and the clip.
    Util::SeekPos(timeline, "Outro", 1);
    EXPECT_TRUE(log.Contains("SeekPos: Intro has no clip Outro"));
    EXPECT_NEAR(target->transform()->localPosition().x, 0, 1e-4f);
}

}  // namespace
