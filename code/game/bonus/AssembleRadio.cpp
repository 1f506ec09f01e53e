/*
 * Runs a drag-and-fit puzzle on a flat list of picture layers. Parts refer to their layers by
 * index, and a part's state is shown by switching those layers on and off. LoadLayout builds both
 * lists from layout.txt, using the last letter of a layer's name as its role. Update goes through
 * three stages: moving parts by clicks, fading the cover in once the required parts are locked,
 * and running the subtitles after completion. The round owns the subtitle widget and updates and
 * draws it itself.
 */
#include "game/bonus/AssembleRadio.h"

#include <algorithm>
#include <cstdlib>

#include "game/GameApp.h"
#include "game/GameHelpers.h"
#include "game/bonus/BonusRoundFactory.h"
#include "orvex/audio/a_sound.h"
#include "orvex/audio/a_soundmanager.h"
#include "orvex/file/a_stringlist.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/gui/a_guiserver.h"
#include "orvex/gui/a_guistatictext.h"
#include "orvex/input/a_inputserver.h"

BONUS_REGISTER_ROUND_CLASS("AssembleRadio", AssembleRadio);

void AssembleRadio::Layer::Draw(int atX, int atY) const {
  if (!visible || !image) return;
  // INT_MAX in both coordinates stands for the layer's own place.
  const bool own = atX == INT_MAX && atY == INT_MAX;
  image->draw(short(own ? x : atX), short(own ? y : atY), unsigned(D3DXCOLOR{1, 1, 1, alpha}));
}

bool AssembleRadio::Layer::IsPointInside(int px, int py) const {
  // Visibility is not tested, because the mask layers that decide whether a part is hit stay
  // hidden.
  if (!image) return false;
  const int lx = px - x, ly = py - y;
  if (lx < 0 || ly < 0 || lx >= image->getWidth() || ly >= image->getHeight()) return false;
  return (image->getColorAt(lx, ly) >> 24) > 32;
}

AssembleRadio::AssembleRadio(aOptionsFile& level) : BonusRound("radio", level) {
  m_subs.Load("data:loc/radio.srt");
  m_subsText = new GUI::StaticText("$radio_subs$");
  m_subsText->BeginFillProperties();
  if (mApp->mGuiServer) mApp->mGuiServer->ApplyTemplate("assemble_radio_subtitles", m_subsText);
  m_subsText->EndFillProperties();
  m_subsText->Initialize();
  InitSoundsList(*mApp->mSoundMan, "", "radio_voice", &mSndContinueAppear, "radio_select", &m_sndSelect, "radio_lock",
                 &m_sndLock, "radio_placeback", &m_sndPlaceBack, "radio_completed", &m_sndCompleted, nullptr);
  m_imgBack = mApp->mImageMan->GetImage("background", "bonus");
  LoadLayout();
  // The search needs the layers, so it follows LoadLayout. Without a cover (-1) the round
  // completes with no fade.
  m_coverLayer = FindLayer("cover");
  m_hintLayer = FindLayer("hint");
}

AssembleRadio::~AssembleRadio() { delete m_subsText; }

int AssembleRadio::FindLayer(const std::string& name) {
  for (size_t i = 0; i < m_layers.size(); ++i)
    if (m_layers[i].name == name) return int(i);
  a_log("AssembleRadio::FindLayer - layer '%s' not found", name.c_str());
  return -1;
}

void AssembleRadio::LoadLayout() {
  aStringList lines(mRoundResDir + "layout.txt");
  const unsigned int count = lines.size() / 3;
  for (unsigned int i = 0; i < count; ++i) {
    Layer layer;
    lines.setPosition(i * 3);
    layer.name = lines.getCurrentElem();
    lines.next();
    layer.x = std::atoi(lines.getCurrentElem().c_str()) + SCENE_LEFT;
    lines.next();
    layer.y = std::atoi(lines.getCurrentElem().c_str());
    layer.image = mApp->mImageMan->GetImage(layer.name, "bonus");
    // Names starting with # end in a role letter. Outside (o) and glow (g) layers start switched
    // on, the glow at alpha 0; the rest start hidden.
    const char role = layer.name.size() > 1 && layer.name[0] == '#' ? layer.name.back() : 0;
    layer.visible = role == 'o' || role == 'g';
    layer.alpha = role == 0 || role == 'g' ? 0.0f : 1.0f;
    m_layers.push_back(layer);
  }
  for (size_t i = 0; i < m_layers.size(); ++i) {
    const std::string& name = m_layers[i].name;
    if (name.size() < 2 || name[0] != '#' || name.back() != 'o') continue;
    Part part;
    part.layOutside = int(i);
    // "#knobo" is a required part with the siblings "#knobi", "#knobh", "#knobm" and "#knobg".
    // "#knob_o" is a decoy: it can be carried but does not lock, and completion does not wait for
    // it.
    part.required = !(name.size() >= 3 && name[name.size() - 2] == '_');
    std::string sibling = name;
    int* slots[] = {&part.layInside, &part.layInhand, &part.layMask, &part.layGlow};
    const char roles[] = {'i', 'h', 'm', 'g'};
    bool complete = true;
    for (int k = 0; k < 4; ++k) {
      sibling.back() = roles[k];
      *slots[k] = FindLayer(sibling);
      complete = complete && *slots[k] != -1;
    }
    // A part without all its layers could be neither taken, carried nor fitted.
    if (!complete) {
      a_log("AssembleRadio - part '%s' dropped: a layer is missing", name.c_str());
      m_layers[i].visible = false;
      continue;
    }
    m_parts.push_back(part);
  }
}

// The caller must already have hidden the layer in the hand. Outside and glow layers still showing
// are hidden when Update finds the radio assembled.
void AssembleRadio::FitPart(Part& part) {
  part.locked = true;
  m_layers[size_t(part.layInside)].visible = true;
}

void AssembleRadio::UpdateSubtitles(float elapsed) {
  if (m_voiceStarted) {
    m_subs.Update(elapsed);
    std::wstring text;
    // With no current subtitle the text stays empty, which clears the line shown before.
    if (const std::vector<std::wstring>* lines = m_subs.GetText())
      for (size_t i = 0; i < lines->size(); ++i) text += (i ? L"\n" : L"") + (*lines)[i];
    m_subsText->SetText(text);
  }
  m_subsText->UpdateSelf(elapsed);
}

void AssembleRadio::Update(float elapsed) {
  if (IsCompleted()) {
    UpdateSubtitles(elapsed);
    return;
  }
  if (m_radioAssembled) {
    if (m_coverLayer == -1) {
      // The base version ends the round; this class's override just fits the parts.
      BonusRound::SetCompleted();
      return;
    }
    Layer& cover = m_layers[size_t(m_coverLayer)];
    cover.alpha += elapsed / COVER_FADE_TIME;
    if (cover.alpha >= 1) {
      cover.alpha = 1;
      BonusRound::SetCompleted();
    }
    return;
  }
  int mx = 0, my = 0;
  auto* input = static_cast<aInputServer*>(mApp->kernel_is);
  if (input) input->getMouseCursorPos(mx, my);
  const bool clicked = input && input->isMouseButtonDownNow(0);
  if (m_dragPart == -1) {
    for (size_t i = 0; i < m_parts.size(); ++i) {
      Part& part = m_parts[i];
      if (part.locked) continue;
      Layer& glow = m_layers[size_t(part.layGlow)];
      if (!m_layers[size_t(part.layMask)].IsPointInside(mx, my)) {
        glow.alpha = std::max(0.0f, glow.alpha - elapsed / GLOW_FADE_TIME);
        continue;
      }
      glow.alpha = std::min(1.0f, glow.alpha + elapsed / GLOW_FADE_TIME);
      // Where masks overlap, the first part in layout order takes the click. The loop still goes
      // on, so the other glows get their step.
      if (m_dragPart != -1 || !clicked) continue;
      Layer& hand = m_layers[size_t(part.layInhand)];
      m_layers[size_t(part.layOutside)].visible = false;
      glow.visible = false;
      hand.visible = true;
      const int w = hand.image ? hand.image->getWidth() : 0, h = hand.image ? hand.image->getHeight() : 0;
      // Centres the picture on the cursor: 60 pixels wide with the cursor at x 430 gives x 400.
      part.x = mx - w / 2;
      part.y = my - h / 2;
      m_dragPart = int(i);
      PlayOnce(m_sndSelect);
    }
  } else {
    Part& part = m_parts[size_t(m_dragPart)];
    Layer& hand = m_layers[size_t(part.layInhand)];
    const int w = hand.image ? hand.image->getWidth() : 0, h = hand.image ? hand.image->getHeight() : 0;
    part.x = mx - w / 2;
    part.y = my - h / 2;
    if (clicked) {
      hand.visible = false;
      // The target is the in-hand layer's own place from layout.txt, compared by top-left corner
      // on each axis, limit included.
      if (part.required && std::abs(part.x - hand.x) <= LOCK_TOLERANCE && std::abs(part.y - hand.y) <= LOCK_TOLERANCE) {
        PlayOnce(m_sndLock);
        FitPart(part);
      } else {
        PlayOnce(m_sndPlaceBack);
        // The part returns to where it first lay, not to where it was dropped, and its glow starts
        // again from 0.
        m_layers[size_t(part.layOutside)].visible = true;
        m_layers[size_t(part.layGlow)].visible = true;
        m_layers[size_t(part.layGlow)].alpha = 0;
      }
      m_dragPart = -1;
    }
  }
  const bool assembled = std::all_of(m_parts.begin(), m_parts.end(), [](const Part& p) { return !p.required || p.locked; });
  if (!assembled) return;
  m_radioAssembled = true;
  for (const Part& part : m_parts) {
    // Clears away the decoys and, after a skip, the outside pictures of parts that were not
    // carried into place.
    m_layers[size_t(part.layOutside)].visible = false;
    m_layers[size_t(part.layGlow)].visible = false;
  }
  if (m_coverLayer != -1) {
    m_layers[size_t(m_coverLayer)].visible = true;
    m_layers[size_t(m_coverLayer)].alpha = 0;
  }
}

void AssembleRadio::Render() {
  if (m_imgBack) m_imgBack->draw(SCENE_LEFT, 0);
  const int inHand = m_dragPart == -1 ? -1 : m_parts[size_t(m_dragPart)].layInhand;
  // List order is depth. The layer in the hand is left out here and drawn last, at its dragged
  // position.
  for (size_t i = 0; i < m_layers.size(); ++i)
    if (int(i) != inHand) m_layers[i].Draw();
  if (inHand != -1) m_layers[size_t(inHand)].Draw(m_parts[size_t(m_dragPart)].x, m_parts[size_t(m_dragPart)].y);
  if (IsCompleted()) m_subsText->RenderSelf();
}

void AssembleRadio::OnCompleteMessageAppear() { PlayOnce(m_sndCompleted); }

void AssembleRadio::OnContinueButtonAppear() {
  BonusRound::OnContinueButtonAppear();
  // Starts the subtitle clock, which therefore runs from the button's appearance and not from
  // completion.
  m_voiceStarted = true;
}

void AssembleRadio::OnContinueButtonClicked() {
  m_subsText->SetText(std::wstring());
  m_subsText->UpdateSelf(0);
  BonusRound::OnContinueButtonClicked();
}

void AssembleRadio::SetCompleted() {
  // The skip comes by a click the round does not see: a part still in the hand is let go,
  // or it would float over the closed radio.
  if (m_dragPart != -1) {
    m_layers[size_t(m_parts[size_t(m_dragPart)].layInhand)].visible = false;
    m_dragPart = -1;
  }
  // The next Update finds the radio assembled, fades the cover in and then completes the round.
  for (Part& part : m_parts)
    if (part.required && !part.locked) FitPart(part);
}
