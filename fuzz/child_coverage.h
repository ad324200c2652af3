// Coverage of a child process for libFuzzer. libFuzzer counts what runs with
// 8-bit counters in the process's memory, which a forked child's runs would not
// reach: the child moves the counters' pages onto memory that it shares with
// the parent, and the parent takes the child's counts when the child has ended.
#pragma once

namespace child_coverage {

// In the fuzzer, before the first fork.
void prepare();

// In a child that runs an input, right after its fork (by the fuzzer or by a
// process forked from it): the child's counts reach the fuzzer.
void share_with_parent();

// In the parent, once the child has ended.
void take_from_child();

}  // namespace child_coverage
