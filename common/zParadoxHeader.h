#pragma once

#include <QString>

// The header of a Paradox table (".db") checked against the length of its file before the
// table library, which trusts every count it finds there, is given the file: a damaged or
// cut-short table is refused with a reason instead of being read past its end. Shared by the
// database layer and the batch tables.
namespace vantu {

// False with Error set ("Cannot open <path>", "<path> is not a Paradox table or is damaged",
// "<path> is protected by a password") when the file cannot be read, is no data table, its
// counts do not fit its length, the chain of its data blocks does not end within them, or it is
// protected by a password.
bool ParadoxHeaderIsSound(const QString& Path, QString& Error);

} // namespace vantu
