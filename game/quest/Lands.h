#pragma once
// What each area is made of once its banner has run out (the forest is built by the title
// screen). Each begins with AreaBanner::startArea.
void buildDesert(int heroType);
void buildSwamp(int heroType);
void buildPerculia(int heroType);
void buildBossFight(int heroType);
