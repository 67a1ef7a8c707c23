#pragma once

class QAbstractItemModel;
class QAbstractItemView;
class QTableView;

// The grid routine of the general utilities; it works on a widget, so it lives with the
// controls rather than in the foundation that headless programs link.
namespace vantu {

// For a grid showing a model: shows both scroll bars, fits every column to its content and,
// when the visible columns together are not exactly the grid's width less 5 pixels, keeps one
// bar only: the vertical one when the model has more rows than fit under the header at the
// default row height, else the horizontal one. A grid without a model is left alone.
void AdjustGridScrollBars(QTableView& Grid);

// Gives a view its model only when it shows another one, freeing the selection models the view
// and its headers made for the models before: Qt makes new ones at each change of model and
// keeps every old one, still connected, as long as the view lives.
void SetViewModel(QAbstractItemView& View, QAbstractItemModel* Model);

} // namespace vantu
