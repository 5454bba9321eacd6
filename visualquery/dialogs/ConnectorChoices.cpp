#include "ConnectorChoices.h"

#include "SqlConditions.h"

QList<ConnectorEntry> ConnectorEntries(int count, TatLogicalOper oper) {
    const ConnectorEntry andEntries[] = {{QStringLiteral("AND"), ccAnd},
                                         {QStringLiteral("AND NOT"), ccAndNot}};
    const ConnectorEntry orEntries[] = {{QStringLiteral("OR"), ccOr},
                                        {QStringLiteral("OR NOT"), ccOrNot}};
    if (count == 0)
        return {{QString(), ccFirst}, {QStringLiteral("NOT"), ccFirstNot}};
    QList<ConnectorEntry> entries;
    if (count == 1 || oper == lgAnd)
        entries << andEntries[0] << andEntries[1];
    if (count == 1 || oper == lgOr)
        entries << orEntries[0] << orEntries[1];
    return entries;
}

void ApplyConnector(TConnectorCode code, TatSQLConditions& conditions, TatSQLCondition& condition) {
    if (code == ccOr || code == ccOrNot)
        conditions.SetLogicalOper(lgOr);
    else if (code == ccAnd || code == ccAndNot)
        conditions.SetLogicalOper(lgAnd);
    condition.SetNegate(code == ccFirstNot || code == ccAndNot || code == ccOrNot);
}
