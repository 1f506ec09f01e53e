/*
 * Plays a picture story page by page, driven by two indices: the page shown and the page wanted.
 * While they are equal, Update fades the picture in; once they differ, it fades the picture out,
 * loads the wanted page and lets the next calls fade that in. The click handlers change the wanted
 * page, and -1 there means the end: the picture fades out and Stop hides the panel. Initialize
 * must run first, because without the picture widget Update does nothing.
 */
#include "game/ScenePlayer.h"

#include "game/GameApp.h"
#include "game/GameHelpers.h"
#include "game/Profile.h"
#include "orvex/file/a_fileserver.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gui/a_guiserver.h"
#include "orvex/gui/a_guistaticimage.h"
#include "orvex/gui/a_guiwidget.h"

namespace {

// The pages are opaque pictures: 16 bits in either quality.
const D3DFORMAT kPageFormat = 23;

}  // namespace

void ScenePlayer::Initialize() {
  GUI::Widget* root = m_app->mGuiServer ? m_app->mGuiServer->GetRoot() : nullptr;
  m_rootWidget = FindWidget(root, "story_scene");
  SetWidgetVisible(m_rootWidget, false);
  m_picture = dynamic_cast<GUI::StaticImage*>(FindWidget(m_rootWidget, "picture"));
  m_btnSkip = FindWidget(m_rootWidget, "skip");
  m_btnPrev = FindWidget(m_rootWidget, "prev");
  m_btnNext = FindWidget(m_rootWidget, "next");
  m_btnFinish = FindWidget(m_rootWidget, "finish");
  SubscribeIfPresent(m_btnSkip, GUI::Widget::EventClick, &ScenePlayer::HandleSkipClick, this);
  SubscribeIfPresent(m_btnFinish, GUI::Widget::EventClick, &ScenePlayer::HandleSkipClick, this);
  // Both arrows share one handler, which adds the clicked widget's tag to the page number, so the
  // tags decide the direction.
  SubscribeIfPresent(m_btnPrev, GUI::Widget::EventClick, &ScenePlayer::HandleNextClick, this);
  SubscribeIfPresent(m_btnNext, GUI::Widget::EventClick, &ScenePlayer::HandleNextClick, this);
  m_playing = false;
  m_app->mMusicMgr.LoadMusic(kMusic, 1.0f);
}

std::string ScenePlayer::GetPageFileName(int page) const {
  return "data:scenes/" + m_sceneName + "_p" + std::to_string(page + 1) + ".jpg";
}

void ScenePlayer::PlayScene(const std::string& sceneName, bool skipEnabled) {
  // GetPageFileName builds on m_sceneName, so it is set before the pages are counted. Counting
  // stops at the first gap: with files _p1, _p2 and _p4 a scene has two pages.
  m_sceneName = sceneName;
  int pages = 0;
  while (isFileExist(GetPageFileName(pages))) ++pages;
  if (pages == 0) {
    a_log("ScenePlayer::PlayScene - scene '%s' has 0 pages!", sceneName.c_str());
    return;
  }
  // A scene that follows one still playing returns, in the end, to the music from before
  // the first: the story music playing now is not what to go back to.
  if (!m_playing) m_lastMusic = m_app->mMusicMgr.GetCurrentMusicName();
  m_nPages = pages;
  m_playing = true;
  if (m_rootWidget) {
    m_rootWidget->SetVisible(true);
    m_rootWidget->MoveToFront();
  }
  m_skipEnabled = skipEnabled;
  // Differs from the wanted page 0, so the first Update takes the fade-out branch, which ends at
  // once from alpha 0 and loads the first page.
  m_currentPage = -1;
  m_nextPage = 0;
  if (m_picture) m_picture->SetAlpha(0);
  UpdateButtons();
  m_app->mMusicMgr.ChangeCurrentMusic(kMusic, Profile::Current.mMusicVolume, true, true);
}

void ScenePlayer::Update(float elapsed) {
  if (!m_playing || !m_picture) return;
  float alpha = m_picture->GetAlpha(true);
  // A skip before the first page came leaves both at -1: that ends the scene, as any skip.
  if (m_currentPage == m_nextPage && m_currentPage >= 0) {
    const float t = m_picture->GetFadeInTime();
    alpha = t != 0 ? alpha + elapsed / t : 1.0f;
    m_picture->SetAlpha(alpha > 1 ? 1.0f : alpha);
    return;
  }
  const float t = m_picture->GetFadeOutTime();
  bool finished = true;
  if (t != 0) {
    alpha -= elapsed / t;
    finished = alpha <= 0;
  }
  if (!finished) {
    m_picture->SetAlpha(alpha);
    return;
  }
  m_picture->SetAlpha(0);
  m_currentPage = m_nextPage;
  if (m_currentPage < 0) {
    Stop();
    return;
  }
  UpdateButtons();
  aImage page(GetPageFileName(m_currentPage), kPageFormat, kPageFormat);
  m_picture->SetNormalImage(&page, nullptr);
}

void ScenePlayer::Stop() {
  if (!m_playing) return;
  m_playing = false;
  SetWidgetVisible(m_rootWidget, false);
  m_app->mMusicMgr.ChangeCurrentMusic(m_lastMusic, Profile::Current.mMusicVolume, false, true);
}

bool ScenePlayer::HandleSkipClick(const GUI::EventArgs&) {
  m_nextPage = -1;
  m_app->mMusicMgr.StopCurrentMusic(true);
  return true;
}

bool ScenePlayer::HandleNextClick(const GUI::EventArgs& e) {
  // Update clamps a finished fade to exactly 1.0, so the comparison is exact; clicks during a fade
  // are swallowed.
  if (!m_picture || m_picture->GetAlpha(true) != 1.0f) return true;
  GUI::Widget* w = EventWidget(e);
  // The range holds because UpdateButtons hides the back arrow on page 0 and the forward one on
  // the last page.
  m_nextPage = m_currentPage + (w ? w->GetTag() : 0);
  return true;
}

// Reads the wanted page, because PlayScene calls this while the current one is still -1.
void ScenePlayer::UpdateButtons() {
  const bool last = m_nextPage == m_nPages - 1;
  SetWidgetVisible(m_btnFinish, last);
  SetWidgetVisible(m_btnSkip, m_skipEnabled && !last);
  SetWidgetVisible(m_btnPrev, m_nextPage >= 1);
  SetWidgetVisible(m_btnNext, m_nextPage < m_nPages - 1);
}
