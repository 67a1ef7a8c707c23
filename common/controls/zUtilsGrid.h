#pragma once

class QTableView;

// The grid routine of the general utilities; it works on a widget, so it lives with the
// controls rather than in the foundation that headless programs link.
namespace vantu {

// For a grid showing a model: shows both scroll bars, fits every column to its content and,
// when the visible columns together are not exactly the grid's width less 5 pixels, keeps one
// bar only: the vertical one when the model has more rows than fit under the header at the
// default row height, else the horizontal one. A grid without a model is left alone.
void AdjustGridScrollBars(QTableView& Grid);

} // namespace vantu
