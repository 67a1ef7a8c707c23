#pragma once

#include <QString>

namespace vantu::design {

class TfrmContainer;

// Writes the designed form of a container to a form file (".frp", the text form) and reads one
// into it. Made for each use, it keeps nothing; errors pass to the file commands.
class TSaveMg {
public:
    explicit TSaveMg(TfrmContainer& Container) : m_container(Container) {}
    // The engine's SaveToFile in the text form.
    void Save(const QString& FileName);
    // The engine's LoadFromFile in the text form, the database panels' inner controls
    // protected (already while they are read, so that what the file gives them stays theirs);
    // then the panel buttons enabled for the kinds the form does not hold.
    void Load(const QString& FileName);

private:
    TfrmContainer& m_container;
};

} // namespace vantu::design
