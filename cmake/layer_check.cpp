// The program each checked library is linked into whole: it runs nothing; that it links
// shows the library needs no layer it does not name.
int main() { return 0; }
