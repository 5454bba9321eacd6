// Reviews the doctoral candidates' research papers in the working folder.
#include "Console.h"
#include "Errors.h"
#include "uCandidatePaperManager.h"

#include <iostream>

int main() {
    try {
        TCandidatePaperManager cpm;
        if (!cpm.HasCandidates())
            return 1; // "File Missing" was reported; nothing else can run without candidates
        WriteLine(cpm.displayAllCandidates());
        cpm.sortByYear();
        WriteLine(cpm.displayAllCandidates());
        WriteLine(cpm.reviewResearchPapers());
        WriteLine(cpm.doctoralCandidates());
        WaitForEnter();
    } catch (const Exception& E) {
        std::cout << E.ClassName() << ": " << E.what() << '\n' << std::flush;
        return 1;
    } catch (const std::exception& E) {
        std::cout << "Exception: " << E.what() << '\n' << std::flush;
        return 1;
    }
    return 0;
}
