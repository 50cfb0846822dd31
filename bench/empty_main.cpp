// The start-up's lowest floor: a program that does nothing, which loads no C++ library at all.
int main() {}
