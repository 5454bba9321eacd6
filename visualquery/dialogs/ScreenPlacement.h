#pragma once

class QWidget;

// Centres a window on its screen when it does not lie wholly within the screen's available
// area, so that a dialog opened near an edge is reachable.
void CentreWhenOffScreen(QWidget& window);
