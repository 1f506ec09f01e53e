// The windows of play: the message boxes (leather-framed parchment whose lower edge the game
// moves to fit the text: a full-length paper and a separate edge that carries the close
// button), the in-game menu and its exit confirmation, the help with its three pages, and
// the tip balloon in its four looks, an arrow in the corner that points at the place the
// tip is about.
#include <algorithm>
#include <cmath>
#include <string>

#include "content.h"
#include "image_encode.h"
#include "play_art.h"

namespace {

using content::RgbaImage;
using paint::Rgb;
using paint::roundedBox;
using paint::put;


// The box's paper step: the stitches of the frame repeat every 10 rows, so an edge placed
// on that step meets them.
const int kPaperStep = 10;
// The lower edge: its upper half lies over the paper (and holds the close button), the lower
// half hangs below the box.
const int kBottomH = 96;
const int kBoxTall = 760, kBoxTallWide = 900;

// One pixel of a box's frame and paper, at (px, py) of the full-length paper (py may run past
// its foot for the lower edge); `foot` is the y of the frame's lower edge, or none (a huge
// value): the paper goes on.
void paperPixel(RgbaImage& img, int x, int y, float px, float py, float w, float foot, float alpha) {
  float d = roundedBox(px, py, 0.5f, 0.5f, w - 0.5f, foot, 14);
  float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
  float inset = -d;
  Rgb c;
  bool frame = inset < 22;
  if (frame) {
    float grain = paint::fbm(px * 0.3f, py * 0.3f, 17, 3);
    c = paint::mix(paint::hex(0x3B1F12), paint::hex(0x6B3A20), grain);
    if (inset < 2) c = paint::hex(0x1E0E07);
    if (inset > 2 && inset < 4) c = paint::mix(c, paint::hex(0xA0633A), 0.5f);
    bool dash = int((px + py) / 5) % 2 == 0;
    if (inset > 9 && inset < 10.6f && dash) c = paint::hex(0xD8B878);
    // A blind-tooled line where the leather meets the paper.
    if (inset > 18.5f) c = paint::hex(0x24120A);
  } else {
    float stain = paint::fbm(px * 0.05f, py * 0.05f, 29, 4);
    c = paint::mix(paint::hex(0xF1E2BC), paint::hex(0xD9C28E), stain);
    c = paint::scale(c, 1 - 0.12f * std::clamp((30 - inset) / 8, 0.0f, 1.0f));
  }
  put(img, x, y, c, cover * (frame ? 1.0f : alpha));
}

// The full-length paper: frame at the top and the sides, no foot.
RgbaImage boxPaper(int w, int h) {
  RgbaImage img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) paperPixel(img, x, y, float(x) + 0.5f, float(y) + 0.5f, float(w), 1e6f, 1);
  return img;
}

// The lower edge, painted as the last rows of the paper of height `tall` with the frame's
// foot: the stitches meet the paper's where the game places it. Its first rows fade in over
// the paper, so no seam shows where the paper is cut.
RgbaImage boxBottom(int w, int tall) {
  RgbaImage img(w, kBottomH);
  const float top = float(tall - kBottomH);
  for (int y = 0; y < kBottomH; ++y)
    for (int x = 0; x < w; ++x)
      paperPixel(img, x, y, float(x) + 0.5f, top + float(y) + 0.5f, float(w), float(tall) - 0.5f,
                 std::clamp(float(y) / 12, 0.0f, 1.0f));
  return img;
}

// The tip balloon's four looks side by side, 120 x 120 each, cut in three by three by their
// styles: quarter q has its arrow at the top (q & 2 clear) or the bottom, at the left (q & 1
// clear) or the right, its tip 28 pixels from that side at the cell's edge.
const int kTipCell = 120, kTipArrow = 20, kTipHotspot = 28;
const Rgb kTipPaper = paint::hex(0xFCF4DE);

RgbaImage tipBalloon() {
  RgbaImage img(4 * kTipCell, kTipCell);
  const float s = float(kTipCell), a = float(kTipArrow);
  for (int q = 0; q < 4; ++q) {
    const bool up = !(q & 2), left = !(q & 1);
    const float tipX = left ? float(kTipHotspot) : s - float(kTipHotspot);
    const float y0 = up ? a : 1, y1 = up ? s - 1 : s - a;
    for (int y = 0; y < kTipCell; ++y)
      for (int x = 0; x < kTipCell; ++x) {
        float px = float(x) + 0.5f, py = float(y) + 0.5f;
        float d = roundedBox(px, py, 1, y0, s - 1, y1, 10);
        // The arrow: a triangle from the paper's edge out to its tip, leaning to the corner.
        float t = up ? (a + 2 - py) / (a + 2) : (py - (s - a - 2)) / (a + 2);
        if (t >= 0 && t <= 1) {
          float base0 = tipX - 12 * (1 - t), base1 = tipX + 10 * (1 - t);
          d = std::min(d, std::max(base0 - px, px - base1));
        }
        float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
        Rgb c = -d < 2 ? paint::hex(0x6A4A28) : kTipPaper;
        put(img, q * kTipCell + x, y, c, cover);
      }
  }
  return img;
}

struct MsgBox {
  const char* name;
  bool wide;
  const char* heading;  // locale key of the box's own title, or none
  const char* text;     // the text shown when a push brings none, or none
  bool picture;         // an "image" child, centred over the text
  const char* close;
};

// Every message box the game pushes. A picture box lays its picture centred above the text.
const MsgBox kBoxes[] = {
    {"msgbox_text", false, nullptr, nullptr, false, "dialog.close"},
    {"msgbox_timeover", false, "msg.timeover_title", "msg.timeover", false, "msg.try_again"},
    {"msgbox_cheater_warning", false, "msg.cheater_title", "msg.cheater", false, "dialog.close"},
    {"msgbox_roomclear", false, "msg.roomclear_title", "msg.roomclear", false, "msg.to_map"},
    {"msgbox_wexcombe", false, "msg.wexcombe_title", nullptr, false, "msg.go_on"},
    {"msgbox_clue_card", false, "msg.clue_card_title", "msg.clue_card", false, "dialog.close"},
    {"msgbox_clue", false, nullptr, nullptr, true, "dialog.close"},
    {"msgbox_clue_large", true, nullptr, nullptr, true, "dialog.close"},
    {"msgbox_container_error", false, "msg.container_title", nullptr, false, "dialog.close"},
    {"msgbox_comment", false, nullptr, nullptr, false, "dialog.close"},
    {"msgbox_comment_large", true, nullptr, nullptr, false, "dialog.close"},
    {"msgbox_completed", false, "msg.completed_title", nullptr, false, "msg.go_on"},
    {"msgbox_image", false, nullptr, nullptr, true, "dialog.close"},
    {"msgbox_suspect_bio", true, "msg.suspect_title", nullptr, true, "dialog.close"},
};

std::string n(int v) { return std::to_string(v); }

// A box centred on the scene right of the panel, vertically centred by the game once it
// fits the box to its text.
std::string messageBox(const MsgBox& b) {
  // The clue-card box is the whole screen: the card's reveal draws beneath it, so it holds
  // only its close button, at the bottom right.
  if (std::string(b.name) == "msgbox_clue_card")
    return "staticimage msgbox_clue_card\n{\n  AreaRect  0 0 1024 768\n  Modal     1\n  Visible   0\n"
           "  stylebutton close <brass> <small>\n  {\n    AreaRect  844 660 160 48\n    Text      " +
           std::string(b.close) + "\n  }\n}\n";
  const int w = b.wide ? 700 : 560, x = 179 + (845 - w) / 2;
  const std::string paper = b.wide ? "msgbox_paper_wide" : "msgbox_paper";
  std::string s = "staticimage " + std::string(b.name) + "\n{\n  AreaRect       " + n(x) + " -180 " + n(w) +
                  " 360\n  VerticalAlign  center\n  NormalImage    " + paper + "\n  NormalRect     0 0 " + n(w) +
                  " 360\n  Tag            " + (b.picture ? "1" : "0") + "\n  Modal          1\n  Visible        0\n";
  int textY = 44;
  if (b.heading) {
    s += "  statictext heading <boxheading>\n  {\n    AreaRect  40 30 " + n(w - 80) + " 40\n    Text      " + b.heading +
         "\n  }\n";
    textY = 80;
  }
  if (b.picture) {
    const int top = b.heading ? 80 : 44;
    s += "  staticimage image\n  {\n    AreaRect  " + n((w - 240) / 2) + " " + n(top) + " 240 200\n    Static    1\n  }\n";
    textY = top + 214;
  }
  // The text's tag is the gap below a picture.
  s += "  statictext text <boxtext>\n  {\n    AreaRect  48 " + n(textY) + " " + n(w - 96) + " 200\n    Tag       14\n";
  if (b.text) s += "    Text      " + std::string(b.text) + "\n";
  s += "  }\n";
  // The edge's tag is the paper's step; its close button moves with it.
  s += "  staticimage bottom\n  {\n    AreaRect      0 " + n(textY + 200) + " " + n(w) + " " + n(kBottomH) +
       "\n    NormalImage   " + (b.wide ? "msgbox_bottom_wide" : "msgbox_bottom") + "\n    Tag           " +
       n(kPaperStep) + "\n    ClipByParent  0\n    stylebutton close <brass> <small>\n    {\n      AreaRect  " +
       n(w - 200) + " 14 160 48\n      Text      " + b.close + "\n    }\n  }\n}\n";
  return s;
}

std::string menuButton(const char* name, const char* text, int x, int y, int w) {
  return "  stylebutton " + std::string(name) + " <brass>\n  {\n    AreaRect  " + n(x) + " " + n(y) + " " + n(w) +
         " 56\n    Text      " + text + "\n  }\n";
}

std::string ingameMenu() {
  std::string s = R"(window ingame_menu <dialog>
{
  AreaRect  332 134 360 500
  Modal     1
  statictext menu_title <heading>
  {
    AreaRect  0 28 360 44
    Text      menu.title
  }
)";
  const char* buttons[][2] = {{"resume", "menu.resume"}, {"map", "menu.map"}, {"options", "menu.options"},
                              {"help", "menu.help"},     {"exit", "menu.exit"}};
  for (int i = 0; i < 5; ++i) s += menuButton(buttons[i][0], buttons[i][1], 44, 88 + 74 * i, 272);
  s += "}\n";
  s += R"(window confirm_save_exit <dialog>
{
  AreaRect  282 264 460 250
  Modal     1
  statictext confirm_title <heading>
  {
    AreaRect  0 28 460 44
    Text      confirm.title
  }
  statictext confirm_text <label>
  {
    AreaRect        40 76 380 70
    Text            confirm.text
    WordWrap        1
    HorzFormatting  center
  }
  stylebutton btn_yes <brass> <small>
  {
    AreaRect  50 166 170 52
    Text      dialog.yes
    Tag       1
  }
  stylebutton btn_no <brass> <small>
  {
    AreaRect  240 166 170 52
    Text      dialog.no
    Tag       0
  }
}
)";
  return s;
}

// The help: pages 0 (the search), 1 (the evidence room) and 2 (the clue cards) in this child
// order, and in the same order the buttons that lead to each.
std::string help() {
  std::string s = R"(window gamehelp <dialog>
{
  AreaRect  172 84 680 600
  Modal     1
  statictext help_title <heading>
  {
    AreaRect  0 28 680 44
    Text      help.title
  }
  widget pages
  {
    AreaRect  48 84 584 400
)";
  const char* pages[] = {"search", "evidence", "cards"};
  for (const char* p : pages)
    s += "    widget page_" + std::string(p) + "\n    {\n      AreaRect  0 0 584 400\n      Visible   0\n"
         "      statictext page_title <heading>\n      {\n        AreaRect        0 0 584 36\n        Text            help." +
         p + "_title\n        HorzFormatting  left\n      }\n      statictext page_text <label>\n      {\n"
         "        AreaRect        0 46 584 350\n        Text            help." + p +
         "\n        WordWrap        1\n        VertFormatting  top\n      }\n    }\n";
  s += "  }\n  widget buttons\n  {\n    AreaRect  0 508 680 60\n";
  for (const char* p : pages)
    s += "    stylebutton to_" + std::string(p) + " <brass> <small>\n    {\n      AreaRect  48 0 300 52\n"
         "      Text      help.to_" + p + "\n      Visible   0\n    }\n";
  s += R"(  }
  stylebutton ok <brass> <small>
  {
    AreaRect  452 508 180 52
    Text      dialog.ok
  }
}
)";
  return s;
}

// The tip: a widget over the whole screen (a click anywhere on it may close the tip), the
// balloon placed in it by the game. The balloon's script position and size are the tip's
// layout: x the arrow tip's distance from the balloon's side, y the arrow's height, the
// height the least balloon; the text's y the margin above and below it, the check box's y
// its gap below the text.
std::string tip() {
  return "widget game_tip\n{\n  AreaRect  0 0 1024 768\n  Visible   0\n  window balloon\n  {\n    AreaRect      " +
         n(kTipHotspot) + " " + n(kTipArrow) + " 320 110\n    NormalStyle   tip_style0\n" + R"(    statictext text
    {
      AreaRect         18 12 284 30
      Font             text
      TextNormalColor  FF2E1C10
      WordWrap         1
      Static           1
    }
    imagebutton dont_show
    {
      AreaRect    18 8 26 26
      Image       gui_check
      SoundClick  click
      staticimage dont_show_auto_check
      {
        AreaRect     0 0 26 26
        NormalImage  gui_tick
        Static       1
      }
      statictext dont_show_label
      {
        AreaRect         34 0 180 26
        ClipByParent     0
        Font             text
        FontSize         0.8
        TextNormalColor  FF5A4030
        VertFormatting   center
        Text             tip.dont_show
        Static           1
      }
    }
    stylebutton close <brass>
    {
      AreaRect  228 4 76 30
      Font      heading
      FontSize  0.75
      Text      tip.close
    }
  }
}
)";
}

}  // namespace

namespace playart {

std::vector<mapart::NamedImage> playImages() {
  std::vector<mapart::NamedImage> out;
  out.push_back({"msgbox_paper", boxPaper(560, kBoxTall)});
  out.push_back({"msgbox_bottom", boxBottom(560, kBoxTall)});
  out.push_back({"msgbox_paper_wide", boxPaper(700, kBoxTallWide)});
  out.push_back({"msgbox_bottom_wide", boxBottom(700, kBoxTallWide)});
  out.push_back({"tip_balloon", tipBalloon()});
  return out;
}

std::string playStyles() {
  std::string s;
  for (int q = 0; q < 4; ++q)
    s += "style tip_style" + n(q) + "\n{\n  Image       tip_balloon\n  AutoSlice   " + n(q * kTipCell) + " 0 " +
         n(kTipCell) + " " + n(kTipCell) + "\n  EdgeGlobal  stretch\n  FillType    stretch\n}\n";
  s += R"(template boxheading
{
  Font             heading
  TextNormalColor  FF4A2410
  HorzFormatting   center
  VertFormatting   center
  Static           1
}
template boxtext
{
  Font             text
  TextNormalColor  FF3A2412
  HorzFormatting   center
  VertFormatting   top
  WordWrap         1
  Static           1
}
)";
  return s;
}

std::string playScript() {
  std::string s = "; Message boxes: the game fits each to its text and moves its lower edge.\n";
  for (const MsgBox& b : kBoxes) s += messageBox(b);
  return s + ingameMenu() + help() + tip();
}

std::string playTexts() {
  return "msg.timeover_title \"The day is over\"\r\n"
         "msg.timeover \"The household has gone to bed before the search was done. We shall have to begin the day "
         "again.\"\r\n"
         "msg.try_again \"Try again\"\r\n"
         "msg.cheater_title \"Patience!\"\r\n"
         "msg.cheater \"Clicking about at random disturbs the evidence. Thirty seconds are lost.\"\r\n"
         "msg.roomclear_title \"Room searched\"\r\n"
         "msg.roomclear \"Everything on the list has been found here.\"\r\n"
         "msg.to_map \"To the map\"\r\n"
         "msg.wexcombe_title \"Inspector Wexcombe\"\r\n"
         "msg.go_on \"Go on\"\r\n"
         "msg.clue_card_title \"A clue card\"\r\n"
         "msg.clue_card \"A new clue card has been added to your case file.\"\r\n"
         "msg.container_title \"Not there\"\r\n"
         "msg.completed_title \"Well done\"\r\n"
         "msg.suspect_title \"A suspect\"\r\n"
         "menu.title \"Paused\"\r\n"
         "menu.resume \"Resume\"\r\n"
         "menu.map \"Map\"\r\n"
         "menu.options \"Options\"\r\n"
         "menu.help \"How to play\"\r\n"
         "menu.exit \"Leave\"\r\n"
         "confirm.title \"Leave the game?\"\r\n"
         "confirm.text \"Your search is saved: Play on the title resumes it.\"\r\n"
         "help.title \"How to play\"\r\n"
         "help.search_title \"The search\"\r\n"
         "help.search \"Each room of the manor holds the things on its list, left on the panel. Click an object "
         "to pick it up; some must first be carried to their place: click them, then click where they belong. "
         "The clock runs while you search a room: find enough before the day is over. A hint shows where one of "
         "the objects lies. Clicking about at random costs time.\"\r\n"
         "help.evidence_title \"The evidence room\"\r\n"
         "help.evidence \"From the second day on, what you find is laid out in the evidence room. Study the pieces "
         "and put each where it belongs: together they tell what happened in the manor.\"\r\n"
         "help.cards_title \"Clue cards\"\r\n"
         "help.cards \"Every room you search to the end gives you a clue card. The cards are kept in the case file: "
         "open it from the panel to read them again.\"\r\n"
         "help.to_search \"The search\"\r\n"
         "help.to_evidence \"The evidence room\"\r\n"
         "help.to_cards \"Clue cards\"\r\n"
         "tip.dont_show \"No more tips\"\r\n"
         "tip.close \"OK\"\r\n"
         "tip.clock \"The clock counts down the day. It stops while you are on the map, a message is open or a "
         "tip is showing.\"\r\n"
         "tip.items_list \"These are the things to find in this room. Click them in the picture.\"\r\n"
         "tip.player_stuck \"Stuck? A hint shows where one of the objects lies.\"\r\n"
         "tip.hints_disabled_here \"Hints can only be used in a room that still has things to find.\"\r\n"
         "tip.evidence_room_intro \"The evidence room is open: what you found is waiting there.\"\r\n"
         "tip.item \"Look closely at this one.\"\r\n"
         "tip.container \"Something belongs here.\"\r\n"
         "tip.error \"That is not the right place for it.\"\r\n";
}

}  // namespace playart
