# The game's libraries above the engine layer, one per folder of src/, each on the layers below
# it; the same for every build (the desktop's and the web's).
jam_library(jam_ui ui jam_platform)
jam_library(jam_analytics analytics jam_platform)
jam_library(jam_ads ads jam_platform jam_analytics)
jam_library(jam_meta meta jam_platform jam_ui jam_ads)
jam_library(jam_game game jam_platform jam_ui jam_meta jam_ads jam_analytics)
jam_library(jam_shell shell jam_game jam_meta jam_ads jam_analytics jam_ui)
