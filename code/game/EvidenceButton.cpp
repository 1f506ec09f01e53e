/*
 * Builds a button whose normal and hover looks are the two halves of one picture, with a region
 * loaded from a bitmap of the same name. All the work happens once the properties have been filled
 * in.
 */
#include "game/EvidenceButton.h"

#include <strings.h>

#include "game/GameApp.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/gui/a_guiregion.h"
#include "orvex/gui/a_guiwidgetfactory.h"

namespace {

GUI_REGISTER_WIDGET_CLASS("evidence", Evidence);

}  // namespace

Evidence::Evidence(const std::string& name) : ImageButton(name) {}

Evidence::~Evidence() {
  delete mRegion;
  mRegion = nullptr;
}

void Evidence::EndFillProperties() {
  // The halves replace the image button's own picture properties.
  ButtonBase::EndFillProperties();
  const std::string& name = mPropertyImage.Get();
  auto* app = static_cast<GameApp*>(aApplication::GetInstance());
  aImage* picture = app && app->mImageMan ? app->mImageMan->GetImage(name, "evidences") : nullptr;
  if (picture) {
    const unsigned short w = (unsigned short)picture->getWidth(), h = (unsigned short)picture->getHeight();
    // Side by side is the default; only "vertical", in any letter case, stacks the halves. A
    // vertical 100 by 80 picture gives a 100 by 40 normal half and a hover half starting at y 40.
    const bool vertical = mPropertyLayout.IsModified() && strcasecmp(mPropertyLayout.Get().c_str(), "vertical") == 0;
    aRect normal(0, 0, w, h), hover(0, 0, w, h);
    if (vertical) {
      normal.height = hover.height = (unsigned short)(h / 2);
      hover.y = short(h / 2);
    } else {
      normal.width = hover.width = (unsigned short)(w / 2);
      hover.x = short(w / 2);
    }
    // The button takes the size of one half, not of the whole picture.
    mAreaRect.width = normal.width;
    mAreaRect.height = normal.height;
    SetNormalImage(picture, &normal);
    SetHoverImage(picture, &hover);
  } else {
    // Without a picture the area still gets a size of one by one.
    mAreaRect.width = mAreaRect.height = 1;
  }
  // The widget's own: the base takes a script region from the server, which keeps it.
  mRegion = new GUI::Region();
  mRegion->LoadFromBitmap("data:images/evidences/regions/" + name + ".bmp");
}
