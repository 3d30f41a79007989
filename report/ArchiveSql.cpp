#include "ArchiveSql.h"

namespace report {

SqlTransaction::~SqlTransaction() {
    if (done_) return;
    try {
        sql_.Rollback();
    } catch (...) {  // the connection is gone: nothing to roll back
    }
}

void SqlTransaction::Commit() {
    sql_.Commit();
    done_ = true;
}

}  // namespace report
