#include "orvex/gui/a_guiserver.h"

#include <cstdio>
#include <set>

#include "orvex/audio/a_soundmanager.h"
#include "orvex/gfx/a_font.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/gui/a_guimousecursor.h"
#include "orvex/gui/a_guiregion.h"
#include "orvex/gui/a_guistyle.h"
#include "orvex/gui/a_guiwidget.h"
#include "orvex/gui/a_guiwidgetfactory.h"
#include "orvex/input/a_inputserver.h"

namespace GUI {

const KeyNameEntry KeyNameToScanCodeTable[99] = {
    {29, "0"},          {18, "1"},         {19, "2"},        {20, "3"},          {21, "4"},
    {23, "5"},          {22, "6"},         {26, "7"},        {28, "8"},          {25, "9"},
    {0, "a"},           {11, "b"},         {8, "c"},         {2, "d"},           {14, "e"},
    {3, "f"},           {5, "g"},          {4, "h"},         {34, "i"},          {38, "j"},
    {40, "k"},          {37, "l"},         {46, "m"},        {45, "n"},          {31, "o"},
    {35, "p"},          {12, "q"},         {15, "r"},        {1, "s"},           {17, "t"},
    {32, "u"},          {9, "v"},          {13, "w"},        {7, "x"},           {16, "y"},
    {6, "z"},           {122, "f1"},       {120, "f2"},      {99, "f3"},         {118, "f4"},
    {96, "f5"},         {97, "f6"},        {98, "f7"},       {100, "f8"},        {101, "f9"},
    {109, "f10"},       {103, "f11"},      {111, "f12"},     {82, "num0"},       {83, "num1"},
    {84, "num2"},       {85, "num3"},      {86, "num4"},     {87, "num5"},       {88, "num6"},
    {89, "num7"},       {91, "num8"},      {92, "num9"},     {76, "numenter"},   {69, "num+"},
    {75, "num/"},       {65, "num."},      {67, "num*"},     {78, "num-"},       {39, "'"},
    {50, "`"},          {44, "/"},         {42, "\\"},       {47, "."},          {27, "-"},
    {24, "="},          {33, "["},         {30, "]"},        {41, ";"},          {51, "backspace"},
    {57, "capslock"},   {0, "scrolllock"}, {0, "numlock"},   {0, "insert"},      {117, "delete"},
    {123, "left"},      {124, "right"},    {126, "up"},      {125, "down"},      {119, "end"},
    {53, "esc"},        {115, "home"},     {36, "enter"},    {116, "pageup"},    {121, "pagedown"},
    {0, "pause"},       {59, "lctrl"},     {62, "rctrl"},    {55, "lalt"},       {0, "ralt"},
    {56, "lshift"},     {60, "rshift"},    {48, "tab"},      {49, "space"},
};

int32_t KeyNameToScanCode(const char* name) {
  for (const KeyNameEntry& entry : KeyNameToScanCodeTable)
    if (!strcasecmp(entry.name, name)) return entry.scanCode;
  return -1;
}

namespace {

template <class Map>
typename Map::mapped_type lookup(const Map& map, const std::string& name, const char* message) {
  auto it = map.find(name);
  if (it != map.end()) return it->second;
  a_log(message, name.c_str());
  return nullptr;
}

template <class Map>
void deleteAll(Map& map) {
  for (auto& entry : map) delete entry.second;
  map.clear();
}

}  // namespace

Server::Server(aImageManager* imageManager, aSoundManager* soundManager)
    : pIM(imageManager), pSM(soundManager), mInput(nullptr) {
  if (aApplication* app = aApplication::GetInstance()) mInput = static_cast<aInputServer*>(app->kernel_is);
  mRoot = WidgetFactory::Instance().NewWidget("Widget", "__root__");
  aGraphServer* gs = aGraphServer::GetInstance();
  mRoot->SetAreaRect(aRect(0, 0, gs ? gs->getScreenWidth() : 1024, gs ? gs->getScreenHeight() : 768));
  mCurrentWidget = mRoot;
}

Server::~Server() {
  delete mRoot;
  mRoot = nullptr;
  // The input server draws the active cursor's own animation: it must let go of it first.
  if (mLastMouseCursor && mLastMouseCursor->IsActive()) mLastMouseCursor->SetActive(false);
  deleteAll(mFontList);
  deleteAll(mTemplateList);
  deleteAll(mStyleList);
  deleteAll(mRegionList);
  deleteAll(mCursorList);
}

void Server::ScriptLoadStart(const std::string& fileName) {
  a_log("GUI script '%s' parsing started", fileName.c_str());
  mWidgetStack = std::stack<Widget*>();
  mCurrentWidget = mRoot;
}

void Server::ScriptLoadFinish(const std::string& fileName) {
  a_log("GUI script '%s' parsing finished", fileName.c_str());
}

int Server::ScriptSectionBegin(int parentId, const std::vector<std::string>& args) {
  if (args.empty()) return SectionIgnored;
  if (parentId == SectionIgnored) {
    const char* keyword = args[0].c_str();
    if (!strcasecmp(keyword, "fontlist")) return SectionFontList;
    if (!strcasecmp(keyword, "regionlist")) return SectionRegionList;
    if (!strcasecmp(keyword, "style")) {
      if (args.size() < 2) {
        a_log("Server - style name not specified in section header");
        return SectionIgnored;
      }
      if (mStyleList.count(args[1])) {
        a_log("Server - style '%s' already exists", args[1].c_str());
        return SectionIgnored;
      }
      mCurrentStyle = new Style();
      mCurrentStyle->BeginFillProperties();
      mStyleList[args[1]] = mCurrentStyle;
      return SectionStyle;
    }
    if (!strcasecmp(keyword, "cursor")) {
      if (args.size() < 2) {
        a_log("Server - mouse cursor name not specified in section header");
        return SectionIgnored;
      }
      if (mCursorList.count(args[1])) {
        a_log("Server - mouse cursor '%s' already exists", args[1].c_str());
        return SectionIgnored;
      }
      mCurrentCursor = new MouseCursor();
      mCurrentCursor->BeginFillProperties();
      mCursorList[args[1]] = mCurrentCursor;
      return SectionCursor;
    }
    if (!strcasecmp(keyword, "template")) {
      if (args.size() < 2) {
        a_log("Server. Template name not specified section header");
        return SectionIgnored;
      }
      if (mTemplateList.count(args[1])) {
        a_log("Server - template '%s' already exists", args[1].c_str());
        return SectionIgnored;
      }
      mCurrentTemlate = new std::vector<TemplateEntry>();
      mTemplateList[args[1]] = mCurrentTemlate;
      return SectionTemplate;
    }
    return BeginWidgetSection(args);
  }
  // Inside a widget every header is a widget; sections in other sections are skipped.
  return parentId == SectionWidget ? BeginWidgetSection(args) : SectionIgnored;
}

int Server::BeginWidgetSection(const std::vector<std::string>& args) {
  std::string name;
  size_t firstTemplate;
  if (args.size() >= 2 && args[1].size() >= 2 && args[1][0] != '<') {
    name = args[1];
    firstTemplate = 2;
  } else {
    char buffer[32];
    snprintf(buffer, sizeof buffer, "auto%04d", int(mAutoIndex++));
    name = buffer;
    firstTemplate = 1;
  }
  Widget* widget = WidgetFactory::Instance().NewWidget(args[0], name);
  if (!widget) return SectionIgnored;
  mWidgetStack.push(mCurrentWidget);
  mCurrentWidget->AddChildWidget(widget);
  mCurrentWidget = widget;
  widget->BeginFillProperties();
  for (size_t i = firstTemplate; i < args.size(); ++i) {
    const std::string& param = args[i];
    if (param.size() > 2 && param.front() == '<' && param.back() == '>')
      ApplyTemplate(param.substr(1, param.size() - 2), widget);
    else
      a_log("Server - invalid template parameter %d", int(i - firstTemplate + 1));
  }
  return SectionWidget;
}

std::string Server::JoinValue(const std::vector<std::string>& args) {
  std::string value;
  for (size_t i = 1; i < args.size(); ++i) {
    if (i > 1) value += ' ';
    value += args[i];
  }
  return value;
}

void Server::ScriptEntry(int id, const std::vector<std::string>& args) {
  if (args.empty()) return;
  switch (id) {
    case SectionFontList:
      if (args.size() < 2) return;
      if (mFontList.count(args[0])) {
        a_log("Server - font with name '%s' already exists", args[0].c_str());
        return;
      }
      mFontList[args[0]] = new aFont(args[1]);
      return;
    case SectionRegionList: {
      if (args.size() < 2) return;
      if (mRegionList.count(args[0])) {
        a_log("Server - region with name '%s' already exists", args[0].c_str());
        return;
      }
      Region* region = new Region();
      region->LoadFromBitmap(args[1]);
      mRegionList[args[0]] = region;
      return;
    }
    case SectionStyle:
      if (mCurrentStyle) mCurrentStyle->SetProperty(args[0], JoinValue(args));
      return;
    case SectionWidget:
      if (mCurrentWidget) mCurrentWidget->SetProperty(args[0], JoinValue(args));
      return;
    case SectionCursor:
      if (mCurrentCursor) mCurrentCursor->SetProperty(args[0], JoinValue(args));
      return;
    case SectionTemplate:
      if (mCurrentTemlate) mCurrentTemlate->push_back({args[0], JoinValue(args)});
      return;
    default:
      return;
  }
}

void Server::ScriptSectionEnd(int id) {
  switch (id) {
    case SectionWidget:
      if (mCurrentWidget) mCurrentWidget->EndFillProperties();
      // The loader reports balanced sections; an unbalanced end falls back to the root.
      if (mWidgetStack.empty()) {
        mCurrentWidget = mRoot;
      } else {
        mCurrentWidget = mWidgetStack.top();
        mWidgetStack.pop();
      }
      return;
    case SectionCursor:
      if (mCurrentCursor) mCurrentCursor->EndFillProperties();
      return;
    case SectionStyle:
      if (mCurrentStyle) mCurrentStyle->EndFillProperties();
      return;
    default:
      return;
  }
}

void Server::ApplyTemplate(const std::string& name, PropertySet* target) const {
  auto it = mTemplateList.find(name);
  if (it == mTemplateList.end()) {
    a_log("Server::ApplyTemplate - template '%s' not found", name.c_str());
    return;
  }
  if (!target) return;
  for (const TemplateEntry& entry : *it->second) target->SetProperty(entry.key, entry.value);
}

Style* Server::GetStyle(const std::string& name) const {
  return lookup(mStyleList, name, "Server::GetStyle - style '%s' not found!");
}

aFont* Server::GetFont(const std::string& name) const {
  return lookup(mFontList, name, "Server::GetFont - font '%s' not found!");
}

Region* Server::GetRegion(const std::string& name) const {
  return lookup(mRegionList, name, "Server::GetRegion - region '%s' not found!");
}

MouseCursor* Server::GetMouseCursor(const std::string& name) const {
  return lookup(mCursorList, name, "Server::GetMouseCursor - mouse cursor '%s' not found!");
}

aImage* Server::GetImage(const std::string& name) const {
  aImage* image = pIM ? pIM->GetImage(name, "") : nullptr;
  if (!image) a_log("GUI::Server::GetImage - image \"%s\" not found!", name.c_str());
  return image;
}

aSound* Server::NewSound(const std::string& name) const {
  aSound* sound = pSM ? pSM->GetSound(name, "") : nullptr;
  if (!sound) {
    a_log("Server::NewSound - sound '%s' not found!", name.c_str());
    return nullptr;
  }
  return pSM->CloneSound(sound, true);
}

void Server::DeleteSound(aSound* sound) const {
  if (sound && pSM) pSM->DeleteClone(sound);
}

void Server::Initialize() {
  // A widget's Initialize may move part widgets under itself, so one may be met twice on
  // the walk: each is initialized once (its handlers are subscribed once).
  std::set<Widget*> done;
  std::vector<Widget*> stack{mRoot};
  while (!stack.empty()) {
    Widget* widget = stack.back();
    stack.pop_back();
    if (!done.insert(widget).second) continue;
    widget->Initialize();
    for (Widget* child : widget->mChildren) stack.push_back(child);
  }
  ResetInputState();
}

void Server::ResetInputState() {
  // A cursor left active but forgotten would be handed over twice, which removes it.
  if (mLastMouseCursor && mLastMouseCursor->IsActive()) mLastMouseCursor->SetActive(false);
  mLastMouseCursor = nullptr;
  mActiveWidget = nullptr;
  mInputWidget = nullptr;
  mCustomCursors = true;
}

void Server::Update(float elapsed) { mRoot->Update(elapsed); }

void Server::Render() { mRoot->Render(); }

void Server::OnWidgetDeleted(Widget*) {
  mActiveWidget = nullptr;
  mInputWidget = nullptr;
}

void Server::SetActiveCursor(const std::string& name) {
  if (name.empty()) return;
  MouseCursor* cursor = GetMouseCursor(name);
  if (!cursor || cursor == mLastMouseCursor) return;
  if (mCustomCursors) {
    if (mLastMouseCursor) mLastMouseCursor->SetActive(false);
    cursor->SetActive(true);
  }
  mLastMouseCursor = cursor;
}

}  // namespace GUI
