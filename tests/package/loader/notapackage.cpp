// A loadable library without the package's functions.
extern "C" __attribute__((visibility("default"))) int notAPackageFunction()
{
    return 1;
}
