// The game's audio, each named once: the label the game plays it by and its score,
// music/<score>.mml, which the build renders to sounds/<score>.wav. Included with
// STINKBANE_MUSIC and STINKBANE_SOUND defined; the build files read these lines as text, so keep
// one entry a line. Area tracks come in pairs, a "bgm" and an "ambience", played together.
// clang-format off
STINKBANE_MUSIC("start music", "thunderous-vanguard")
STINKBANE_MUSIC("forest bgm", "forest-bgm")
STINKBANE_MUSIC("desert bgm", "hual-hadi")
STINKBANE_MUSIC("desert ambience", "desert-ambience")
STINKBANE_MUSIC("swamp bgm", "swamp-bgm")
STINKBANE_MUSIC("swamp ambience", "swamp-ambience")
STINKBANE_MUSIC("perculia bgm", "perculia-bgm")
STINKBANE_MUSIC("perculia ambience", "perculia-ambience")
STINKBANE_MUSIC("boss music", "long-fangs")
STINKBANE_MUSIC("game over", "game-over")
STINKBANE_MUSIC("victory", "victory")
STINKBANE_SOUND("skunk hurt", "skunk-hurt")
STINKBANE_SOUND("mephitidae hurt", "skunk-king-hurt")
// clang-format on
