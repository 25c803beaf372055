terevin_add_test(tst_fieldrules SOURCES tst_fieldrules.cpp)
terevin_add_test(tst_imports SOURCES tst_imports.cpp)
