// The game's entry: builds the application, runs it and shuts it down.
#pragma once

int GameMain();
