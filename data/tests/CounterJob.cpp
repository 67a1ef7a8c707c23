// A print job of the public counter "Serial" in a process of its own, for the tests of the
// public store that several processes share:
//
//   data_counter_job <public store> <print-values file> <quantity> [killed|full]
//
// A Data object computes Quantity labels into the print-values file and is released before the
// process ends, as a print job's object is. Exit code 0 when the labels were computed. With
// "killed" the process is killed once they are, before anything is released; with "full" the
// disk takes no file past 1024 bytes while they are computed (the print-values file cannot be
// written, the public store and the error log can).
#include "EngineTestSupport.h"

#include "data/IData_IT.h"
#include "platform/com/ComObj.h"
#include "platform/testing/FileSizeLimit.h"

#include <QFile>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

using namespace vantu;
using namespace vantu::datatest;

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr,
                     "usage: %s <public store> <print-values file> <quantity> [killed|full]\n",
                     argv[0]);
        return 2;
    }
    // The class registry of the test that started this process serves "Data_It" already.
    if (RegisterComServer(programDir() + QStringLiteral("/Data.so")) != S_OK)
        return 3;
    ComPtr<IData_IT> job = InterfaceCast<IData_IT>(CreateComObject(CLASS_Data));
    if (!job)
        return 4;
    ComPtr<TFakeInfo> info(new TFakeInfo);
    info->PublicFile = QString::fromLocal8Bit(argv[1]);
    info->DataFile = QString::fromLocal8Bit(argv[2]);
    // A job starts from an empty print-values file, as the print engine hands it one.
    QFile::remove(info->DataFile);
    info->DocumentFile = info->DataFile + QStringLiteral(".dct");
    info->Quantity = std::atoi(argv[3]);
    info->Mode = 2;
    job->InitPrint(nullptr, info.get());
    bool ok = false;
    job->SetListField({QStringLiteral("Serial")}, ok);
    bool computed = false;
    {
        std::unique_ptr<vantu::testing::TFileSizeLimit> full;
        if (argc == 5 && std::strcmp(argv[4], "full") == 0) {
            full = std::make_unique<vantu::testing::TFileSizeLimit>(1024);
            if (!full->ok())
                return 6;
        }
        computed = ok && job->InquireFields();
    }
    if (argc == 5 && std::strcmp(argv[4], "killed") == 0)
        std::raise(SIGKILL);
    job = nullptr; // released, as a print job's object is
    return computed ? 0 : 5;
}
