#pragma once

#include <QObject>
#include <QStringList>

class QAbstractButton;
class QComboBox;

// The catalogue of printer commands of a settings dialog: an editable list whose "+" adds the
// typed command and "-" removes it, kept in the control store under the list's name.
namespace vantu::drvdialogs {

class TControlStore;

class TCommandList : public QObject {
public:
    TCommandList(QComboBox& Edit, QAbstractButton* Add, QAbstractButton* Remove);

    // The list becomes the stored catalogue (empty entries left out).
    void load(TControlStore& Store);
    // False when the store's file could not be written.
    bool save(TControlStore& Store) const;
    QStringList items() const;
    QString text() const;
    // Whether the printer's code page holds the typed command, which goes to the printer as it
    // stands: otherwise the person is told, with the first character it cannot hold, and the
    // caller keeps the dialog open.
    bool printable() const;
    // "+": the typed text joins the list unless it is there already (or empty).
    void addText();
    // "-": the entry equal to the typed text leaves the list.
    void removeText();

private:
    QComboBox& m_edit;
};

} // namespace vantu::drvdialogs
