// The sentence of each row of the query tree.
#include "atVisualQuery.h"

QString TatVisualQuery::BuildSentence(const QString& caption, int stateIndex, bool withLinks,
                                      const ts::TPersistent* obj) {
    (void)stateIndex; (void)withLinks; (void)obj; // TODO(tree)
    return caption;
}

QString TatVisualQuery::ConditionSentence(const TatSQLCondition& condition, bool withLinks) {
    (void)condition; (void)withLinks; // TODO(tree)
    return {};
}
