#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace vantu::document {
class TDocDataProperties;
}

namespace vantu {

// What the document properties dialog shows, control by control.
struct TDocPropertiesView {
    QString Caption;
    QString DocNameEdit;
    bool DocNameEnabled = true;
    QString TypeLabel, PathLabel, SizeLabel, ModelLbl;
    QString CreationLbl, ModificationLbl, AccessLbl;
    bool ReadOnlyCheck = false, ArchiveCheck = false, SystemCheck = false, HiddenCheck = false;
    bool AttributesEnabled = true;
    QString TitleEdit, SubjectEdit, AutorEdit, ResponsibleEdit, CompanyEdit, CategoryEdit,
        KeyWordsEdit, CommentsMemo;
    bool AutorizeCheck = true, RecordCheck = true;
    bool SecurityEnabled = false;
};

// The document properties dialog without its widgets: the working copies of the document's
// properties, what the controls show, the name test and the writing back on OK.
class TDocPropertiesModel {
public:
    TDocPropertiesModel();

    // Bit value 2: the document has never been saved.
    int32_t DocumentFlags = 0;
    static constexpr int32_t dfNeverSaved = 2;
    bool Changed = false;
    QString EnteredText;
    TDocPropertiesView view;
    // Whether the user may change the document's permissions (rights action 19).
    std::function<bool(int32_t action)> isAuthorize;

    void SetDocProperties(document::TDocDataProperties* properties);
    void SaveValues();
    // A field was entered or clicked: its text as it was then.
    void Modified(const QString& text) { EnteredText = text; }
    // Leaving a field. False when the name was refused; the name field then holds the text
    // it had on entry again and should take the focus back.
    bool CheckModification(bool isNameField, const QString& text);
    void ReadOnlyClicked(bool checked) { view.DocNameEnabled = !checked; }

    // The name test of a new file name in the document's folder (messages included).
    bool NameTest(const QString& name) const;
    static QString SizeText(qint64 bytes);
    QString folder() const { return m_folder; }
    bool isModel() const { return m_type == QLatin1String("Vantu Model"); }

private:
    document::TDocDataProperties* m_props = nullptr;
    QString m_folder; // with its final separator
    QString m_type;
    qint64 m_size = 0;
};

} // namespace vantu
