#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::puts("Zerrow 5.50: the main window is not built yet.");
  return 0;
}
