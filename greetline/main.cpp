// Greets the user and waits for one line of input.
#include <iostream>
#include <string>

int main() {
    std::cout << "Hello World\n" << std::flush;
    if (!std::cout) {
        std::cerr << "EInOutError: cannot write to standard output\n";
        return 1;
    }
    std::string temp;
    std::getline(std::cin, temp);
    if (std::cin.bad()) {
        std::cout << "EInOutError: cannot read from standard input\n";
        return 1;
    }
    return 0;
}
