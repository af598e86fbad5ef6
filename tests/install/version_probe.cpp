// A program that does nothing: stamped with chosen versions, it stands in for
// Plumade's executable wherever a real program file with a version is needed.
int main() { return 0; }
