#pragma once

#include <QList>
#include <QPixmap>

// The eleven 16x16 state images of the query tree, cut from the 176x16 "VisualQuery" bitmap with
// magenta as transparent: 1 an empty check box, 2 a ticked one, 3 a query, 4 a triangle, 6 a
// plus, 8 a bullet, 9 a pencil; 0 and 7 are blank, 5 and 10 are not used by the tree.
QList<QPixmap> VisualQueryStateImages();
