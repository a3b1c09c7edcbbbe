#pragma once
// The sample firm, made once for the tests that run layouts over it.
#include "store/installation.h"
#include "store/sqlite.h"

#include <QTemporaryDir>
#include <memory>

namespace zop::books::printing::test {

struct SampleFirm {
    QTemporaryDir dir;
    std::unique_ptr<store::Installation> installation;
    QString data;
    std::unique_ptr<store::Connection> connection;
};

SampleFirm& sampleFirm();

} // namespace zop::books::printing::test
