// What the player reads on the jewel shop's four offers for the installed host's
// prices: a shop opened on a tower stand-in, with the built sprite sheet and
// the English texts. Header only, for the host bridges' tests.
#pragma once

#include <string>
#include <vector>

#include "app/globals.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "online/popup_shop.h"
#include "tests/support/headless.h"

// The label of each offer by slot, or nothing when the shop could not be built.
inline std::vector<std::string> Shop_Offer_Labels(Headless_Engine& headless) {
  engine::Director& director = headless.director();
  director.getFileUtils().setSearchPaths({"IMG"});
  if (!director.getSpriteFrameCache().addSpriteFramesWithFile("IMG_00.plist")) return {};
  Calculation_Resolution(&director);
  G.Text.Set_Country(13);
  auto scene = engine::Scene::create();
  engine::Node* tower = scene->addChild(engine::Layer::create());
  if (director.getRunningScene())
    director.replaceScene(std::move(scene));
  else
    director.runWithScene(std::move(scene));
  Popup_Shop shop;
  shop.Init_Popup_Shop({tower, {}, {}});
  shop.Set_Visible(true);
  std::vector<std::string> labels;
  for (int slot = 0; slot < kShopSlots; ++slot) {
    auto* label = shop.Get_Offer(slot)
                      ? dynamic_cast<engine::Label*>(shop.Get_Offer(slot)->getChildByTag(kShopBuyTag))
                      : nullptr;
    labels.push_back(label ? label->getString() : "(no label)");
  }
  // The panel's slide calls back into the shop: it ends before the shop goes.
  headless.run(0.5);
  return labels;
}
