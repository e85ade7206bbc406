#include <iostream>

int main()
{
    std::cout << "ZuDelvoCli: take listing and export are not available in this build yet.\n";
    return 1;
}
