// The text, sprite, colour and pointer-event helpers of Util.
#include "engine/anim/TimelinePlayer.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GUI.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "framework/core/Util.h"
#include "framework/data/LocalAssetMgr.h"

#include <algorithm>
#include <vector>

namespace {

// Holds the registrations Util::AddListener made on one trigger's object, so RemoveListener
// can find an action again by its receiver and method; they end with the object.
class TriggerListeners final : public engine::Component {
    GS_COMPONENT(TriggerListeners)
public:
    // Each entry owns its subscription. RemoveListener makes no separate detach call, it just
    // erases the entry, so the entry must live as long as the handler is wanted.
    struct Entry {
        engine::Ref<engine::EventTrigger> trigger;
        engine::EventTriggerType type;
        Util::TriggerAction action;
        engine::Subscription subscription;
    };
    std::vector<Entry> entries;
};

}  // namespace

// Copies the format from left to right, turning {n} into argument n and doubled braces into single
// ones: "{0}/{1} {{x}}" with "3" and "5" gives "3/5 {x}". Arguments that no placeholder names are
// ignored.
std::string Util::FormatList(std::string_view format, std::initializer_list<std::string> args) {
    const std::vector<std::string> values(args);
    std::string out;
    out.reserve(format.size());
    // Any malformed placeholder or brace abandons the partial output: the caller gets the raw
    // format back and the log says why.
    auto refuse = [&](std::string_view why) {
        engine::LogWarning("Util.Format: {} in \"{}\"", why, format);
        return std::string(format);
    };
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return refuse("an unmatched '}'");
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const size_t close = format.find('}', i);
        if (close == std::string_view::npos) return refuse("an unmatched '{'");
        // For "{12}" at i = 0, close is 3 and the two characters between the braces are taken.
        const std::string_view inside = format.substr(i + 1, close - i - 1);
        size_t index = 0;
        bool digits = !inside.empty();
        for (char d : inside) {
            // The bound is tested before each further digit, so index cannot grow past 1000 * 10 +
            // 9 = 10009 and a long run of digits cannot overflow it. An empty "{}" has already
            // failed through digits.
            if (d < '0' || d > '9' || index > 1000) {
                digits = false;
                break;
            }
            index = index * 10 + static_cast<size_t>(d - '0');
        }
        if (!digits) return refuse("a placeholder that is not {n}");
        if (index >= values.size()) return refuse("a placeholder without its argument");
        out += values[index];
        // Lands on the closing brace; the loop's own increment then steps past it.
        i = close;
    }
    return out;
}

// Dereferences text without a test, so callers must pass a non-null one.
void Util::AssignText(engine::Text* text, std::string value) {
    text->SetText(std::move(value));
}

void Util::SetText(engine::Text* text, float value) {
    if (text) text->SetText(engine::NumberFormat::Float(value));
}

void Util::SetText(engine::Text* text, const std::chrono::year_month_day& date) {
    if (!text) return;
    // The chrono year, month and day types convert to numbers only explicitly, hence the casts.
    text->SetText(Format("{0}-{1}-{2}", static_cast<int>(date.year()),
                         static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day())));
}

void Util::SetSprite(engine::UIImage* image, std::string_view spriteName,
                     std::string_view atlasName, bool setNativeSize) {
    const std::string name = std::string(atlasName) + "/" + std::string(spriteName);
    // Asked before the loads below, so the answer reflects earlier calls only and a sprite already
    // noted as missing is not logged again.
    const bool reported = engine::Resources::MissingSpriteNoted("Atlas/" + name);
    std::shared_ptr<const engine::Sprite> sprite =
        LocalAssetMgr::Instance().Load_UISprite(std::string(atlasName), std::string(spriteName));
    if (!sprite) {
        if (!reported) engine::LogInfo("Sprite is null " + name);
        sprite = engine::Resources::LoadSpriteOrPlaceholder("Atlas/" + name);
    }
    // Tested only after the lookup, so a missing sprite is reported even when there is no image to
    // show it.
    if (!image) return;
    image->SetSprite(sprite);
    // A placeholder's dimensions say nothing about the wanted sprite, so the rect keeps its size
    // in that case.
    if (setNativeSize && !sprite->isPlaceholder())
        if (auto* rect = image->GetComponent<engine::RectTransform>())
            rect->SetSizeDelta(
                {static_cast<float>(sprite->width()), static_cast<float>(sprite->height())});
}

void Util::SetAlpha(engine::Graphic* graphic, float a) {
    if (!graphic) return;
    engine::Vector4 color = graphic->color();
    color.a = a;
    graphic->SetColor(color);
}

void Util::SetRGB(engine::Graphic* graphic, const engine::Vector4& color) {
    if (!graphic) return;
    // The alpha of the given colour is ignored; the graphic's current one is kept, the counterpart
    // of SetAlpha.
    graphic->SetColor({color.r, color.g, color.b, graphic->color().a});
}

void Util::AddListener(engine::EventTrigger* trigger, engine::EventTriggerType type,
                       const TriggerAction& action) {
    if (!trigger || !action) return;
    auto* store = AddMissingComponent<TriggerListeners>(trigger->gameObject());
    // The lambda holds its own copy of the action, so the caller's may go away. Nothing checks for
    // duplicates: adding the same action twice stores two entries with two subscriptions.
    store->entries.push_back(
        {engine::Ref<engine::EventTrigger>(trigger), type, action,
         trigger->EventFor(type).Add([action](engine::PointerEventData& e) { action(e); })});
}

void Util::RemoveListener(engine::EventTrigger* trigger, engine::EventTriggerType type,
                          const TriggerAction& action) {
    if (!trigger) return;
    auto* store = trigger->GetComponent<TriggerListeners>();
    if (!store) return;
    // Removes every entry that matches trigger, type and action, so one call undoes repeated
    // additions of the same action. The same action under another event type stays.
    std::erase_if(store->entries, [&](const TriggerListeners::Entry& entry) {
        return entry.trigger.Get() == trigger && entry.type == type && entry.action == action;
    });
}

void Util::SeekPos(engine::TimelinePlayer* timeline, std::string_view clipName, float position) {
    if (!timeline) return;
    // The object's name stands for the clip name, so a mismatch is logged and the timeline is left
    // where it was.
    if (timeline->gameObject()->name() != clipName) {
        engine::LogWarning("SeekPos: {} has no clip {}", timeline->gameObject()->name(), clipName);
        return;
    }
    // Any negative position means the end: -1 on a timeline of duration 4 seeks to 4.
    timeline->Seek(position < 0 ? timeline->duration() : static_cast<double>(position));
}

// Asks the immediate GUI controls first, then raycasts at the pointer. Hits on layers other than
// UI_LAYER do not count.
bool Util::IsPointerOverUIObject() {
    if (engine::GUI::IsPointerOverControl()) return true;
    for (engine::GameObject* hit :
         engine::EventSystem::RaycastAll(engine::Input::pointerPosition()))
        if (hit->layer() == UI_LAYER) return true;
    return false;
}
