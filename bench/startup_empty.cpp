// The floor of every start: a C++ program that does nothing.
int main() { return 0; }
