// The evidence room: what an item found adds, the level's lists, the provisional evidence a
// restart drops, the room list and pages, the comments, and the save.
#include <gtest/gtest.h>

#include "game/CrossButton.h"
#include "game/EvidenceButton.h"
#include "game/fixtures/cards/cards_fixture.h"
#include "orvex/gui/a_guiregion.h"
#include "orvex/gui/a_guiwidget.h"
#include "save_test_support.h"

namespace cardstest {
namespace {

// Flattens the room and item lists into strings, so one comparison checks order, names and flags
// together.
class EvidenceRoomTest : public CardsTest {
 protected:
  std::vector<std::string> items() {
    std::vector<std::string> n;
    // The star marks an entry that a level load would drop again; without it the item is kept.
    for (const EvidenceRoom::LItem& i : evidence->GetItems())
      n.push_back(i.mRoomName + "." + i.mItemName + (i.mResetOnRestart ? "*" : ""));
    return n;
  }
  std::vector<std::string> rooms() {
    std::vector<std::string> n;
    for (const EvidenceRoom::LRoom& r : evidence->GetRooms()) n.push_back(r.mName + (r.mHasNewItems ? "*" : ""));
    return n;
  }
  // Buttons are numbered by the room's position in the list, from 0. The cast is unchecked, so the
  // widget of that name has to be a CrossButton.
  CrossButton* roomButton(int i) {
    return static_cast<CrossButton*>(widget("info_evidence_room", ("room_" + std::to_string(i)).c_str()));
  }
  // Looked up under its page because names repeat: both the study and the hall have a key_1.
  GUI::Widget* piece(const char* page, const char* name) { return widget("evidence_room", page)->GetChild(name, false); }
};

// Provisional items carry a star, as do rooms with new evidence.
TEST_F(EvidenceRoomTest, AddItemFindsTheItemsWidgetOrItsNumberedOnes) {
  // A widget with the plain name wins: hall.key adds one item although the hall also has a key_1.
  // The study has no plain key, so the name stands for key_1 and key_2. A _night ending is cut
  // from the room in any letter case while the rest stays as typed, so HALL_Night gives HALL. An
  // unknown room, a missing dot and a room name that is empty after the cut are refused.
  struct Case {
    const char* name;
    bool added;
    std::vector<std::string> items;
  } cases[] = {
      {"study.letter", true, {"study.letter*"}},
      {"study.key", true, {"study.key_1*", "study.key_2*"}},
      {"hall.key", true, {"hall.key*"}},
      {"HALL_Night.key_1", true, {"HALL.key_1*"}},
      {"study_NIGHT.letter", true, {"study.letter*"}},
      {"study.pen", false, {}},
      {"attic.key", false, {}},
      {"studyletter", false, {}},
      {"_night.key", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the second study.letter would be refused as already listed.
    evidence->Reset();
    EXPECT_EQ(evidence->AddItem(c.name), c.added);
    EXPECT_EQ(items(), c.items);
    // A refused name must not leave an empty room behind.
    EXPECT_EQ(rooms().size(), c.items.empty() ? 0u : 1u) << "no room without evidence";
  }
}

// Found in play and listed by the level too: one entry, which a later deletion removes
// whole. Deleting an item takes its numbered pieces while they follow on.
TEST_F(EvidenceRoomTest, TheLevelsListsApplyOnCompletionWithoutDoubles) {
  // hall.key stands in both lists, the second time in another case and with the night ending. It
  // is still there after completion, so the deletions have to run before the additions.
  loadLevel("", "EvidencesToAdd=study.letter, hall.key\nEvidencesToDel=study.key, hall_night.KEY\n");
  EXPECT_TRUE(evidence->AddItem("study.letter"));
  EXPECT_FALSE(evidence->AddItem("study.letter")) << "already listed";
  EXPECT_TRUE(evidence->AddItem("study.key"));
  evidence->OnLevelCompleted();
  // study.key took key_1 and key_2 with it. study.letter, found in play and listed by the level,
  // has one entry, and its star is gone because completion makes the finds permanent.
  EXPECT_EQ(items(), (std::vector<std::string>{"study.letter", "hall.key"})) << "none stays provisional";
  EXPECT_EQ(rooms(), (std::vector<std::string>{"study*", "hall*"})) << "rooms stay";
  // One call per item has to empty the list; a hidden second entry would survive it.
  evidence->RemoveItem("study.letter");
  evidence->RemoveItem("HALL_night.KEY");
  EXPECT_TRUE(items().empty());
}

TEST_F(EvidenceRoomTest, ALevelLoadDropsTheEvidenceOfTheUnfinishedAttempt) {
  loadLevel("");
  evidence->AddItem("study.letter");
  // Makes the letter permanent. The two finds after this call belong to the next attempt and are
  // what the load must drop.
  evidence->OnLevelCompleted();
  evidence->AddItem("hall.key");
  evidence->AddItem("study.key");
  evidence->ShowRoomEvidences("hall");
  // Makes sure a room was chosen, so that the null check after the load proves something.
  ASSERT_NE(evidence->GetCurRoom(), nullptr);
  loadLevel("");
  EXPECT_EQ(items(), (std::vector<std::string>{"study.letter"}));
  // The study loses its keys but stays because of the letter; the hall's only item was
  // provisional, so the room goes too.
  EXPECT_EQ(rooms(), (std::vector<std::string>{"study*"})) << "the hall had nothing else";
  EXPECT_EQ(evidence->GetCurRoomName(), "") << "the chosen room went: the first room next time";
  EXPECT_EQ(evidence->GetCurRoom(), nullptr);
  EXPECT_FALSE(widget("evidence_room", "hall")->IsShown(true));
}

TEST_F(EvidenceRoomTest, EnteringListsTheRoomsAndShowsTheChosenPage) {
  loadLevel("");
  // With nothing found, a message box comes up in place of the room list.
  evidence->Enter(nullptr);
  EXPECT_EQ(front(), "msgbox_text");
  EXPECT_EQ(widget("msgbox_text", "text")->GetText(), L"No evidence yet");
  // Empties the message queue, so the later check that it is empty speaks of the second visit
  // only.
  app->mOpenMsgs.clear();
  evidence->Exit(nullptr);

  evidence->AddItem("study.letter");
  evidence->AddItem("hall.key");
  evidence->Enter(nullptr);
  EXPECT_TRUE(app->mOpenMsgs.empty());
  CrossButton* first = roomButton(0);
  CrossButton* second = roomButton(1);
  EXPECT_EQ(first->GetText(), L"The study");
  EXPECT_EQ(second->GetText(), L"The hall");
  EXPECT_EQ(second->GetY(), first->GetY() + int(first->GetHeight())) << "stacked without gaps";
  EXPECT_EQ(second->GetTag(), 1);
  // Choosing the first room also opens its page, which counts as seeing it: its button turns grey
  // while the hall keeps the colour for new evidence.
  EXPECT_EQ(evidence->GetCurRoomName(), "study") << "no room chosen before: the first";
  EXPECT_EQ(first->CalculateTextColor(), 0xFF606060u);
  EXPECT_EQ(second->CalculateTextColor(), 0xFFFF4040u) << "new evidence";
  GUI::Widget* pointer = widget("info_evidence_room", "pointer");
  EXPECT_TRUE(pointer->IsShown(true));
  EXPECT_EQ(pointer->GetY(), first->GetY() + 2);
  // The height stops at 0 when the subtraction would go below it; an unsigned value would
  // otherwise wrap round to a huge one.
  EXPECT_EQ(pointer->GetHeight(), 0u) << "a button lower than its spacing and margins";

  // The page: exactly the pieces found.
  EXPECT_TRUE(widget("evidence_room", "study")->IsShown(true));
  EXPECT_TRUE(piece("study", "letter")->IsShown(true));
  // The page has this piece, but it was not found and so stays hidden.
  EXPECT_FALSE(piece("study", "key_1")->IsShown(true));
  GUI::WidgetEventArgs args(second);
  // The event carries the pressed button, and that tells the handler which room to open.
  evidence->HandleRoomSelect(args);
  EXPECT_FALSE(widget("evidence_room", "study")->IsShown(true));
  EXPECT_TRUE(piece("hall", "key")->IsShown(true));
  EXPECT_FALSE(piece("hall", "key_1")->IsShown(true));
  EXPECT_EQ(second->CalculateTextColor(), 0xFF606060u);
  // Both pages have now been opened, so neither room is marked as new any more.
  EXPECT_EQ(rooms(), (std::vector<std::string>{"study", "hall"}));

  // The next visit keeps the page.
  evidence->Exit(nullptr);
  EXPECT_FALSE(widget("evidence_room")->IsShown(true));
  evidence->Enter(nullptr);
  EXPECT_EQ(evidence->GetCurRoomName(), "hall");
  EXPECT_TRUE(evidence->IsTimePaused());
}

TEST_F(EvidenceRoomTest, APieceOpensItsCommentWithItsLargePicture) {
  loadLevel("");
  evidence->AddItem("study.letter");
  // A numbered piece can also be added alone under its full name.
  evidence->AddItem("study.key_4");
  evidence->ShowRoomEvidences("study");
  GUI::WidgetEventArgs letter(piece("study", "letter"));
  evidence->HandleEvidenceSelect(letter);
  ASSERT_EQ(front(), "msgbox_comment");
  EXPECT_EQ(app->mOpenMsgs.front().text, L"A letter");
  ASSERT_TRUE(app->mOpenMsgs.front().image.has_value());
  EXPECT_EQ(app->mOpenMsgs.front().image->getWidth(), 40) << "the queued box keeps the picture";
  // The first box is still open, so this comment queues behind it: the letter is at the front, the
  // key at the back.
  GUI::WidgetEventArgs key(piece("study", "key_4"));
  evidence->HandleEvidenceSelect(key);
  EXPECT_EQ(app->mOpenMsgs.back().widget->GetName(), "msgbox_comment_large") << "a tag not 0";
}

// Current room, rooms with their flags, items with theirs, then the visit count.
TEST_F(EvidenceRoomTest, TheSaveHoldsRoomsAndItemsInOrder) {
  loadLevel("");
  evidence->AddItem("study.letter");
  evidence->OnLevelCompleted();
  evidence->AddItem("hall.key");
  evidence->ShowRoomEvidences("hall");
  // Names end in a zero byte, counts are 32-bit with the low byte first (02000000 is 2), and flags
  // take one byte. An item is written as its name, its room and its provisional flag.
  const std::string golden = savetest::hexBytes(
      "68616C6C00"                                                      // "hall"
      "02000000 737475647900 01 68616C6C00 01"                          // study*, hall*
      "02000000 6C657474657200 737475647900 00 6B657900 68616C6C00 01"  // letter, key*
      "00000000");
  EXPECT_EQ(saved(evidence), golden);

  // Cleared first, so everything compared below must come from the loaded bytes.
  evidence->Reset();
  ASSERT_TRUE(load(evidence, golden));
  EXPECT_EQ(evidence->GetCurRoomName(), "hall");
  EXPECT_EQ(items(), (std::vector<std::string>{"study.letter", "hall.key*"}));
  EXPECT_EQ(rooms(), (std::vector<std::string>{"study*", "hall*"}));
  // Saving again must give the same bytes, so a load loses nothing and reorders nothing.
  EXPECT_EQ(saved(evidence), golden);

  // Damage fails the load: counts beyond the bytes, a flag that is not 0 or 1, a cut name.
  for (const char* damaged : {"00 FFFFFFFF", "00 01000000 6100 02", "00 00000000 FFFF0000 00",
                              "00 00000000 01000000 6100 6200", "00 00000000 00000000"}) {
    SCOPED_TRACE(damaged);
    // Each string starts with an empty current room. Then come a room count with no rooms behind
    // it, a room "a" with flag 2, 65535 items with one byte left, an item without its flag, and a
    // save that ends before the visit count.
    EXPECT_FALSE(load(evidence, savetest::hexBytes(damaged)));
  }
}

TEST_F(EvidenceRoomTest, EvidenceButtonsTakeHalvesOfTheirPictureAndTheMasksOutline) {
  // The second half lies beside the first for the letter (hover starts at x 100) and below it for
  // the key (hover starts at y 80). The button's area has the size of one half, not of the whole
  // picture.
  struct Case {
    const char* name;
    aRect area, normal, hover;
  } cases[] = {
      {"letter", aRect(100, 100, 100, 80), aRect(0, 0, 100, 80), aRect(100, 0, 100, 80)},
      {"key_2", aRect(300, 300, 100, 80), aRect(0, 0, 100, 80), aRect(0, 80, 100, 80)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* button = static_cast<Evidence*>(piece("study", c.name));
    EXPECT_EQ(button->GetAreaRect(), c.area);
    EXPECT_EQ(button->GetNormalImageRect(), c.normal);
    EXPECT_EQ(button->GetHoverImageRect(), c.hover);
    EXPECT_EQ(button->GetPushedImage(), nullptr);
  }
  auto* letter = static_cast<Evidence*>(piece("study", "letter"));
  ASSERT_NE(letter->GetRegion(), nullptr);
  // Coordinates are relative to the button: it stands at (100, 100) on the screen, yet (10, 40) is
  // inside.
  EXPECT_TRUE(letter->Contains(10, 40)) << "inside the mask's outline";
  EXPECT_FALSE(letter->Contains(80, 40)) << "outside it, inside the rectangle";
  GUI::Widget* ghost = piece("study", "ghost");
  // Without a picture the button shrinks to one pixel, and even that pixel takes no clicks, as the
  // last check on it shows.
  EXPECT_EQ(ghost->GetAreaRect(), aRect(500, 500, 1, 1)) << "no picture";
  EXPECT_TRUE(logged("invalid bitmap file"));
  EXPECT_FALSE(ghost->Contains(0, 0));

  EXPECT_STREQ(letter->GetClassName(), "Evidence");
  EXPECT_TRUE(letter->IsClassA("Evidence"));
  EXPECT_TRUE(letter->IsClassA("ImageButton"));
  // Class names are compared with their letter case, unlike room and item names.
  EXPECT_FALSE(letter->IsClassA("evidence"));
}

}  // namespace
}  // namespace cardstest
