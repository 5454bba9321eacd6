#include "uCandidate.h"

TCandidate::TCandidate(std::string inSID, std::string inNE, std::int32_t inYR)
    : studentID(std::move(inSID)), name(std::move(inNE)), year(inYR) {}

std::string TCandidate::toString() const {
    return name + " [ " + studentID + " ] - " + std::to_string(year);
}
