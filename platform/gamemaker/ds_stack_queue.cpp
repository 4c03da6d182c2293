/*
 * Keeps stacks and queues behind numeric handles: create enters a container in the table of its
 * kind and returns the number that later calls pass back. The operations look that number up with
 * live, handing over their own name for the error raised when the container is gone. Both kinds
 * append at the back; a stack then reads from the back, a queue from the front.
 */
#include "platform/gamemaker/ds_internal.h"

namespace gm {

using detail::queues;
using detail::stacks;

double ds_stack_create() { return stacks().create().first; }

void ds_stack_destroy(double stack) { stacks().take(stack); }

void ds_stack_destroy(const Value& stack) {
  // Undefined counts as nothing to destroy, while text is an error. A number goes on to the double
  // overload.
  if (stack.isUndefined()) return;
  if (!stack.isNumber()) throwError("ds_stack_destroy: the handle is not a number");
  ds_stack_destroy(stack.asReal());
}

void ds_stack_push(double stack, Value value) {
  stacks().live(stack, "ds_stack_push").items.push_back(std::move(value));
}

Value ds_stack_pop(double stack) {
  auto& items = stacks().live(stack, "ds_stack_pop").items;
  // back() on an empty container is undefined behaviour, so an empty stack answers undefined. A
  // caller that also pushes undefined needs ds_stack_empty to tell the two apart.
  if (items.empty()) return Value();
  Value v = std::move(items.back());
  items.pop_back();
  return v;
}

Value ds_stack_top(double stack) {
  const auto& items = stacks().live(stack, "ds_stack_top").items;
  return items.empty() ? Value() : items.back();
}

bool ds_stack_empty(double stack) { return stacks().live(stack, "ds_stack_empty").items.empty(); }

double ds_stack_size(double stack) {
  return static_cast<double>(stacks().live(stack, "ds_stack_size").items.size());
}

void ds_stack_clear(double stack) { stacks().live(stack, "ds_stack_clear").items.clear(); }

double ds_queue_create() { return queues().create().first; }

void ds_queue_destroy(double queue) { queues().take(queue); }

void ds_queue_destroy(const Value& queue) {
  if (queue.isUndefined()) return;
  if (!queue.isNumber()) throwError("ds_queue_destroy: the handle is not a number");
  ds_queue_destroy(queue.asReal());
}

void ds_queue_enqueue(double queue, Value value) {
  queues().live(queue, "ds_queue_enqueue").items.push_back(std::move(value));
}

Value ds_queue_dequeue(double queue) {
  auto& items = queues().live(queue, "ds_queue_dequeue").items;
  if (items.empty()) return Value();
  // The value must be moved out before pop_front, which destroys the element.
  Value v = std::move(items.front());
  items.pop_front();
  return v;
}

Value ds_queue_head(double queue) {
  const auto& items = queues().live(queue, "ds_queue_head").items;
  return items.empty() ? Value() : items.front();
}

bool ds_queue_empty(double queue) { return queues().live(queue, "ds_queue_empty").items.empty(); }

double ds_queue_size(double queue) {
  return static_cast<double>(queues().live(queue, "ds_queue_size").items.size());
}

void ds_queue_clear(double queue) { queues().live(queue, "ds_queue_clear").items.clear(); }

}  // namespace gm
