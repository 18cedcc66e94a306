// The program of a link check: it runs nothing; linking it with a whole library shows that
// every object of that library finds what it calls below it.
int main()
{
    return 0;
}
