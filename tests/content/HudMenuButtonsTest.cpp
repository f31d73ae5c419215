/*
 * Presses the HUD's menu buttons in a loaded gameplay scene and checks which panels, icons and
 * settings change. A test reaches a button through the game manager's references, presses it as a
 * player would, and then reads the active state of the objects involved. The wiring from button to
 * handler is thus tested along with the handler. The level is chosen before the scene loads,
 * because the menu is laid out during loading.
 */
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "game/core/PrefKeys.h"
#include "tests/content/GameplaySceneFixture.h"

namespace content_test {
namespace {

using engine::GameObject;
using engine::Ref;
using Game::GameConstants;
namespace prefs = Game::prefs;

class HudMenuButtonsTest : public GameplaySceneFixture {
protected:
    // The level menu of level 3, where the store button shows.
    void SetUp() override {
        prefs::Level.Set(3);
        LoadGameplay();
    }
    // Presses the button on `obj` (or on its descendant at `path`); fails when it did nothing.
    static void Press(const Ref<GameObject>& obj, const std::string& path = "") {
        // A failed assertion in this helper leaves only the helper, so the calling test carries on
        // to its own checks.
        ASSERT_TRUE(obj);
        engine::Transform* at = path.empty() ? &obj->transform() : obj->transform().Find(path);
        ASSERT_NE(at, nullptr) << path;
        auto button = at->gameObject().GetComponent<engine::Button>();
        ASSERT_TRUE(button) << path;
        EXPECT_TRUE(button->Press()) << path;
    }
    static bool Shown(const Ref<GameObject>& obj) { return obj && obj->activeSelf(); }
    static bool ShowsOn(const Ref<GameObject>& icons) {
        // Both icons are checked, so showing "On" and "Off" together does not count as on.
        return icons->transform().GetChild(0).gameObject().activeSelf() &&
               !icons->transform().GetChild(1).gameObject().activeSelf();
    }
};

TEST_F(HudMenuButtonsTest, TheSettingsButtonOpensAndClosesThePanel) {
    Game::GameManager& m = Manager();
    Press(m.ui_settingButton);
    EXPECT_TRUE(Shown(m.ui_SettingPanel));
    EXPECT_FALSE(Shown(m.button_dailyReward));
    // The same button closes the panel again and brings the daily reward button back.
    Press(m.ui_settingButton);
    EXPECT_FALSE(Shown(m.ui_SettingPanel));
    EXPECT_TRUE(Shown(m.button_dailyReward));
}

TEST_F(HudMenuButtonsTest, EachToggleFlipsItsSettingAndIcon) {
    Game::GameManager& m = Manager();
    Press(m.ui_settingButton);
    struct Case {
        Ref<GameObject> icons;
        // A reference, so the checks after the press read the live setting and not a copy taken
        // before it.
        bool& flag;
        const prefs::IntPref& key;
    };
    for (const Case& c : {Case{m.hapticImage, GameConstants::Haptic, prefs::Haptic},
                          Case{m.soundImage, GameConstants::Sound, prefs::Sound},
                          Case{m.musicImage, GameConstants::Music, prefs::Music}}) {
        ASSERT_TRUE(c.flag) << c.key.key;
        EXPECT_TRUE(ShowsOn(c.icons)) << c.key.key;
        Press(c.icons);
        EXPECT_FALSE(c.flag) << c.key.key;
        // The press must also store the value, not just change it in memory.
        EXPECT_EQ(c.key.Get(), 0) << c.key.key;
        EXPECT_FALSE(ShowsOn(c.icons)) << c.key.key;
    }
}

TEST_F(HudMenuButtonsTest, TheStoreOpensAndClosesFromItsButtons) {
    Game::GameManager& m = Manager();
    ASSERT_TRUE(Shown(m.button_Store));
    Press(m.button_Store);
    EXPECT_TRUE(Shown(m.ui_Store));
    EXPECT_FALSE(Shown(m.button_Store));
    Press(m.ui_Store, "Card/button_CloseStore");
    EXPECT_FALSE(Shown(m.ui_Store));
    EXPECT_TRUE(Shown(m.button_Store));
}

TEST_F(HudMenuButtonsTest, TheNameAndDailyButtonsOpenTheirPanels) {
    Game::GameManager& m = Manager();
    // Switched on by hand, so the test does not depend on whether this level's menu shows the
    // button.
    m.button_Name->SetActive(true);
    Press(m.button_Name);
    EXPECT_TRUE(Shown(m.ui_DrawPanel));
    EXPECT_FALSE(Shown(m.button_Name));
    m.CloseDrawPanel();

    Press(m.button_dailyReward);
    EXPECT_TRUE(Shown(m.ui_dailyRewardPanel));
    EXPECT_FALSE(Shown(m.button_dailyReward));
}

TEST_F(HudMenuButtonsTest, QuittingFromTheExitPanelEndsTheApp) {
    Game::GameManager& m = Manager();
    // The panel is opened by a direct call; only quitting goes through a button.
    m.ShowExitPanel();
    Press(m.ui_exitPanel, "Card/button_Quit");
    EXPECT_TRUE(engine::Application::state().quitRequested());
}

}  // namespace
}  // namespace content_test
