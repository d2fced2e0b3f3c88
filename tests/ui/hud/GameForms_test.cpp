// Form requests of the built game: forms that exist go through the form manager, the others
// to the stand-in.
#include "ui/hud/GameForms.h"

#include <gtest/gtest.h>

#include "core/GameFixture.h"
#include "core/RunStats.h"
#include "support/LogCapture.h"
#include "ui/framework/UIManger.h"
#include "ui/hud/MissingFormStandIn.h"

namespace {

class GameFormsTest : public coretest::GameFixture {
  protected:
    // The second argument is realForms: with true, a request for a form that exists reaches the
    // form manager, which these tests read back.
    GameFormsTest() : GameFixture(7, true) {}
    static bool PopUpOpen() { return GameSeams::Get().forms->IsAnyPopUpFormOpen(); }

    // False in two cases: the form was never loaded, or it is loaded but it or a parent is
    // inactive. A closed form may therefore still be loaded.
    bool Showing(const std::string& form) const {
        const BaseUIForms* f = UIManger::GetInstance()->GetLoadedForm(form);
        return f && f->gameObject()->activeInHierarchy();
    }
};

TEST_F(GameFormsTest, TheBuiltGameShowsTheLoadingScreenAndAfterTheStartTheTitle) {
    EXPECT_TRUE(Showing("LoadingPanel"));
    EXPECT_EQ(game->PopUIiList.size(), 1u) << "the loading screen blocks shooting";
    StartRun();
    EXPECT_FALSE(Showing("LoadingPanel"));
    EXPECT_TRUE(Showing("MainPanel"));
    EXPECT_TRUE(game->PopUIiList.empty());
    EXPECT_TRUE(PopUpOpen()) << "the title is on the pop-up stack";
    game->CloseForm("MainPanel");
    EXPECT_FALSE(Showing("MainPanel"));
    EXPECT_FALSE(PopUpOpen());
}

TEST_F(GameFormsTest, MissingFormsAreCountedNotLoadedAndBuiltOnesAreShown) {
    StartRun();
    // The title sits on the pop-up stack after the start, so it has to go before PopUpOpen can say
    // anything about the forms requested below.
    game->CloseForm("MainPanel");
    RunStats* stats = RunStats::GetInstance();
    UIManger* ui = UIManger::GetInstance();
    // Taken once the start has loaded its own forms, so a later difference could come only from
    // the requests that follow.
    const int loaded = ui->LoadedFormCount();
    game->ShowForm("NoSuchPanel");
    game->ShowForm("NoSuchPanel");
    game->CloseForm("NoSuchPanel");
    // Two shows and one close give 2, so closing does not count as a request.
    EXPECT_EQ(stats->formsRequested["NoSuchPanel"], 2);
    EXPECT_EQ(ui->LoadedFormCount(), loaded);
    EXPECT_FALSE(PopUpOpen());

    // The reward box is a form of its own: it opens and the reward level waits for it.
    game->IsRewardLevel = true;
    game->ShowForm("RewardBoxPanel");
    EXPECT_TRUE(Showing("RewardBoxPanel"));
    EXPECT_TRUE(game->IsRewardLevel);
    EXPECT_TRUE(PopUpOpen());
    // count() looks the name up without inserting it, whereas operator[] would create a zero
    // entry.
    EXPECT_EQ(stats->formsRequested.count("RewardBoxPanel"), 0u);
}

TEST_F(GameFormsTest, TheStandInLogsAMissingFormOnceAndCountsEveryRequest) {
    StartRun();
    testsupport::LogCapture log;
    for (int i = 0; i < 3; ++i) game->ShowForm("NoSuchPanel");
    const std::string text = log.Text();
    const std::string line = "form NoSuchPanel requested";
    const auto first = text.find(line);
    ASSERT_NE(first, std::string::npos) << text;
    // Searching from first + 1 skips the line already found, so a hit here would be a second log
    // line for the same form.
    EXPECT_EQ(text.find(line, first + 1), std::string::npos) << "one line, not three";
    EXPECT_EQ(MissingFormStandIn::GetInstance()->Requests("NoSuchPanel"), 3);
    EXPECT_EQ(RunStats::GetInstance()->formsRequested["NoSuchPanel"], 3);
}

TEST_F(GameFormsTest, TheHudsFirstShowingBringsTheFirstMoneyGiftOncePerInstallation) {
    StartRun();
    game->CloseForm("MainPanel");
    game->ShowForm("GamePanel");
    EXPECT_TRUE(Showing("FirstGetMoneyPanel"));
    // The stored 1 is what marks the gift as given; the second showing of the HUD below must not
    // bring it again.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ConstantConfiguration::ShowFirstGetMoneyPanel), 1);
    game->CloseForm("FirstGetMoneyPanel");
    // Were the gift still open here, the last check could not tell an old gift from a new one.
    ASSERT_FALSE(Showing("FirstGetMoneyPanel"));
    game->ShowForm("GamePanel");
    EXPECT_FALSE(Showing("FirstGetMoneyPanel"));
    // The HUD is a real form now: nothing of it went to the stand-in.
    EXPECT_NE(UIManger::GetInstance()->GetLoadedForm("GamePanel"), nullptr);
    EXPECT_EQ(RunStats::GetInstance()->formsRequested["GamePanel"], 0);
}

}  // namespace
