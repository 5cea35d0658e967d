// Links one layer whole with only the layers it names: an unresolved symbol
// means the layer reaches into a layer above it.
int main() {
    return 0;
}
