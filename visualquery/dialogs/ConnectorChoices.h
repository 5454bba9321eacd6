#pragma once

#include "QueryEnums.h"

#include <QList>
#include <QString>

class TatSQLCondition;
class TatSQLConditions;

// How a new condition joins those already in its collection.
enum TConnectorCode { ccFirst, ccFirstNot, ccAnd, ccAndNot, ccOr, ccOrNot };

struct ConnectorEntry {
    QString text;
    TConnectorCode code;
};

// The connectors offered for a collection of `count` conditions (active or not) whose effective
// operator is `oper`: none yet, one, or more joined by that operator.
QList<ConnectorEntry> ConnectorEntries(int count, TatLogicalOper oper);

// Sets the collection's operator (AND or OR connectors) and the condition's negation.
void ApplyConnector(TConnectorCode code, TatSQLConditions& conditions, TatSQLCondition& condition);
