/*
 * Builds a small but complete world for tests out of JSON templates generated at run time.
 * WriteTemplates() takes the prefab names from the loaded factory, layout and floor tables, so a
 * view can be built for whatever rows those hold. Ready() then has the game build the current
 * factory's view, Tick() drives it frame by frame, and View(), FloorView() and the clone counters
 * look at the result. Changes to the templates, such as UsePrestigePads(), belong between SetUp()
 * and Ready().
 */
#pragma once
// The economy of a fresh install with the world on top: small factory, layout, floor, pile,
// avatar and effect templates written to a throw-away asset root, the object pool, tweens, and
// a CameraMgr and a GameLogicMgr as the launcher leaves them (the camera without a rig: the
// views' camera calls do nothing).
#include "engine/platform/EngineComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "framework/data/ObjectPool.h"
#include "game/data/RefFactory.h"
#include "game/data/RefFloor.h"
#include "game/data/RefLayout.h"
#include "game/economy/EconomyTestFixture.h"
#include "game/world/BaseFactory.h"
#include "game/world/BaseFloor.h"
#include "game/world/CameraMgr.h"
#include "game/world/GameLogicMgr.h"
#include "game/world/WorldComponents.h"
#include "support/AssetFixture.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace gs::test {

// Derive from this to test views against real economy data. Tests share nothing through it, as
// GoogleTest makes a new fixture object, and so a new asset root, for each one.
class WorldFixture : public EconomyFixture {
protected:
    // The order matters: the economy fills the tables that WriteTemplates() reads, the asset root
    // must exist before anything is written to it, and the component types are registered before a
    // template naming them is instantiated.
    void SetUp() override {
        EconomyFixture::SetUp();
        mAssets = std::make_unique<TempAssetRoot>();
        engine::RegisterEngineComponents();
        RegisterWorldComponents();
        WriteTemplates();
        engine::App::Enable(engine::EngineSystem::Tweens);
        ObjectPool::Instance().Init();
        engine::GameObject::Create("CameraMgr")->AddComponent<Vornex::Mgrs::CameraMgr>();
        logic = engine::GameObject::Create("GameLogicMgr")->AddComponent<GameLogicMgr>();
        logic->Init();
    }

    /// The game becomes ready: the view of the current factory is built.
    BaseFactory* Ready() {
        Data().Ready();
        return View();
    }
    // Read from the logic manager at each call, so it follows a change of factory instead of
    // keeping an old view.
    BaseFactory* View() const { return logic->mCurFacView.Get(); }
    BaseFloor* FloorView(int num) const {
        // Needs a built view, as View() is used unchecked. A number with no floor view gives null
        // instead of an error.
        auto it = View()->mFloorViewDic.find(num);
        return it == View()->mFloorViewDic.end() ? nullptr : it->second.Get();
    }
    /// Runs the view's per-frame update n times with a frame of dt seconds.
    void Tick(int n, float dt = 0.1f) {
        // Takes a number of frames, not seconds: Tick(10) covers 1 s at the default dt. Each frame
        // steps the engine first and then updates the game logic.
        for (int i = 0; i < n; ++i) {
            Step(dt);
            logic->LogicUpdate();
        }
    }
    double Coins() { return Data().KeyCoinProp->Val(); }

    /// Every pooled instance in the scene ("<template>(Clone)"), active or not.
    static int CountClones(const std::function<bool(engine::GameObject*)>& keep) {
        int n = 0;
        // A std::function, because the lambda has to call itself. It goes on into the children of
        // a match too, so a clone parented to another clone is counted separately.
        std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
            const std::string& name = t->gameObject()->name();
            // "(Clone)" has 7 characters, so the length test asks for a template name in front of
            // it: "Cash(Clone)" counts, a bare "(Clone)" does not.
            if (name.size() > 7 && name.ends_with("(Clone)") && keep(t->gameObject())) ++n;
            for (engine::Transform* c : t->children()) walk(c);
        };
        for (engine::GameObject* root : engine::SceneManager::RootObjects())
            walk(root->transform());
        return n;
    }
    static int ActiveClones() {
        // Tests the whole parent chain, so a clone that is itself active under an inactive parent
        // is left out.
        return CountClones([](engine::GameObject* go) { return go->activeInHierarchy(); });
    }
    static int AllClones() {
        // Includes inactive instances; the difference from ActiveClones() is the number not in
        // use.
        return CountClones([](engine::GameObject*) { return true; });
    }

    /// Floor templates that also carry the prestige pad and its label (before Ready()).
    void UsePrestigePads() {
        // Overwrites the files WriteTemplates() made, under the same paths. Rows sharing a prefab
        // just write the same text again.
        for (const auto& [id, ref] : RefFloor::cacheMap)
            mAssets->Write("Prefab/Floor/" + ref->Prefab + ".json", FloorJson(true));
    }

    // Not owned: the component belongs to its scene object.
    GameLogicMgr* logic = nullptr;
    // Must outlive template loading, so it is held by the fixture and not by SetUp().
    std::unique_ptr<TempAssetRoot> mAssets;

private:
    void WriteTemplates() {
        // Sets, because several rows may name the same prefab and one file each is enough.
        std::set<std::string> factories, layouts, floors, piles;
        for (const auto& [id, ref] : RefFactory::cacheMap) factories.insert(ref->PrefabName);
        for (const auto& [id, ref] : RefLayout::cacheMap) layouts.insert(ref->PrefabName);
        for (const auto& [id, ref] : RefFloor::cacheMap) {
            floors.insert(ref->Prefab);
            piles.insert(ref->CashPrefab);
        }
        for (const auto& name : factories)
            mAssets->Write("Prefab/Factory/" + name + ".json", kFactory);
        for (const auto& name : layouts)
            mAssets->Write("Prefab/Layout/" + name + ".json",
                           R"({"components":[{"type":"Layout"}]})");
        for (const auto& name : floors)
            mAssets->Write("Prefab/Floor/" + name + ".json", FloorJson());
        // Piles go to the same folder as floors and are written after them, so a pile sharing a
        // floor's name would replace that floor's template.
        for (const auto& name : piles)
            mAssets->Write("Prefab/Floor/" + name + ".json",
                           R"({"tag":"Cash","components":[{"type":"BaseFloorCash"},
                               {"type":"CircleCollider","isTrigger":true,"radius":0.5}]})");
        mAssets->Write("Prefab/Agent/player.json",
                       R"({"components":[{"type":"Animator"},
                           {"type":"CharacterController","radius":0.4,"height":2},
                           {"type":"Person","mAnimator":"","mCharacterController":""}]})");
        // The j delimiter is needed because the name "Text (TMP)" contains a parenthesis followed
        // by a quote, which would end a plain raw string early.
        mAssets->Write("Prefab/Particle/CoinFlyTxt.json",
                       R"j({"children":[{"name":"Text (TMP)","components":[{"type":"Text"}]}]})j");
        mAssets->Write("Prefab/Particle/Cash.json", R"({"children":[{"name":"Note"}]})");
    }

    // Builds one floor template. The prestige flag adds both the field references and the objects
    // they point to; the two parts must stay in step, since a field without its object would refer
    // to nothing.
    static std::string FloorJson(bool prestige = false) {
        std::string levels;
        // Level_0 to Level_10 make eleven children, each ending in a comma. That is valid JSON
        // only because Level_Unlocked always follows, and the optional prestige pieces rely on a
        // following entry in the same way.
        for (int i = 0; i <= 10; ++i) levels += R"({"name":"Level_)" + std::to_string(i) + R"("},)";
        const std::string prestigeFields =
            prestige ? R"("mBaseFloorPrestigeUI":"PrestigeUI","mFloorPad":"Pad",
                        "mPrestigePad":"PrestigePad","mScaledPrestigeView":"PrestigePad",)"
                     : "";
        const std::string prestigeParts =
            prestige ? R"({"name":"PrestigePad","active":false,"children":[{"name":"Trigger",
                          "tag":"TriggerFloorPrestige","components":[{"type":"BoxCollider",
                          "isTrigger":true,"size":[2,1,2]}]}]},
                        {"name":"PrestigeUI","components":[{"type":"BaseFloorPrestigeUI",
                          "mUIContainer":"PrestigeUI/Box","mTxtCoin":"PrestigeUI/Box/Coin",
                          "mTxtTitle":"PrestigeUI/Box/Title","mTxtMul":"PrestigeUI/Box/Mul"}],
                         "children":[{"name":"Box","children":[
                           {"name":"Coin","components":[{"type":"Text"}]},
                           {"name":"Title","components":[{"type":"Text"}]},
                           {"name":"Mul","components":[{"type":"Text"}]}]}]},)"
                     : "";
        // References are paths from the template's root, such as "UnlockedUI/Box/Level", so
        // renaming or moving a child means changing its path here as well. Arm has a position and
        // rotation other than zero, so a reset to the origin can be told from a reset to its
        // starting pose.
        return R"({"components":[{"type":"BaseFloor","mScaledLockedView":"Pad","mModels":"Models",
                   "mBaseFloorUnlockedUI":"UnlockedUI","mBaseFlooLockedUI":"LockedUI",)" +
               prestigeFields + R"("mResetPosModels":["Models/Arm"]}],
                 "children":[)" +
               levels + prestigeParts + R"({"name":"Level_Unlocked"},
                   {"name":"Pad","children":[{"name":"Trigger","tag":"TriggerFloor",
                     "components":[{"type":"BoxCollider","isTrigger":true,"size":[2,1,2]}]}]},
                   {"name":"Models","children":[{"name":"Arm","position":[1,0,2],"rotation":[0,30,0]}]},
                   {"name":"LockedUI","components":[{"type":"BaseFloorLockedUI",
                      "mUIContainer":"LockedUI/Box","mTxtCoin":"LockedUI/Box/Coin"}],
                    "children":[{"name":"Box","children":[{"name":"Coin","components":[{"type":"Text"}]}]}]},
                   {"name":"UnlockedUI","components":[{"type":"BaseFloorUnlockedUI",
                      "mUIContainer":"UnlockedUI/Box","mTxtCoin":"UnlockedUI/Box/Coin",
                      "mTxtLevel":"UnlockedUI/Box/Level","mTxtVistor":"UnlockedUI/Box/Vistor",
                      "mPrestigeBadge":"UnlockedUI/Box/Prestige",
                      "mTxtPrestige":"UnlockedUI/Box/Prestige/Count"}],
                    "children":[{"name":"Box","children":[
                      {"name":"Coin","components":[{"type":"Text"}]},
                      {"name":"Level","components":[{"type":"Text"}]},
                      {"name":"Vistor","components":[{"type":"Text"}]},
                      {"name":"Prestige","active":false,"children":[
                        {"name":"Count","components":[{"type":"Text"}]}]}]}]}]})";
    }

    // One template serves every factory. It has eight floor slots on a grid 20 units apart,
    // Floor_1 to Floor_8, so a floor numbered higher has no slot. The gate triggers are 2 units
    // wide at x = 6 and x = 9, covering 5 to 7 and 8 to 10, which leaves a gap where an avatar of
    // radius 0.4 touches neither.
    static constexpr const char* kFactory = R"({
      "components":[
        {"type":"BaseFactory","mFloors":"Floors","mRobotBornPos":"RobotBorn",
         "mPersonBornPos":"PersonBorn","mGatePos":"Gate","mLeavePos":"Leave",
         "mSunBox":{"zenith":"#112233","horizon":"#445566"}},
        {"type":"BaseFactoryUI","mGateMainCoinTxt":"GateMain/Coin","mGateMainInfoTxt":"GateMain/Info",
         "mGateCheckTimeCoinTxt":"GateCheck/Coin","mGateCheckTimeInfoTxt":"GateCheck/Info"}],
      "children":[
        {"name":"Floors","children":[
          {"name":"Floor_1","position":[0,0,10]},{"name":"Floor_2","position":[20,0,10]},
          {"name":"Floor_3","position":[-20,0,10]},{"name":"Floor_4","position":[0,0,30]},
          {"name":"Floor_5","position":[20,0,30]},{"name":"Floor_6","position":[-20,0,30]},
          {"name":"Floor_7","position":[0,0,50]},{"name":"Floor_8","position":[20,0,50]}]},
        {"name":"RobotBorn","position":[-10,0,-8]},
        {"name":"PersonBorn","position":[0,0,-4]},
        {"name":"Gate","position":[4,0,-6]},
        {"name":"Leave","position":[14,0,-10]},
        {"name":"GateMain","tag":"TriggerGateMainLV","position":[6,0,-4],
         "components":[{"type":"BoxCollider","isTrigger":true,"size":[2,1,2]}],
         "children":[{"name":"CoinIcon"},{"name":"Coin","components":[{"type":"Text"}]},{"name":"Info","components":[{"type":"Text"}]}]},
        {"name":"GateCheck","tag":"TriggerGateCheckTimeLV","position":[9,0,-4],
         "components":[{"type":"BoxCollider","isTrigger":true,"size":[2,1,2]}],
         "children":[{"name":"Coin","components":[{"type":"Text"}]},{"name":"Info","components":[{"type":"Text"}]}]}]})";
};

}  // namespace gs::test
